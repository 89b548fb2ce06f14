/*
 * Each RunBareUpdates call makes one pass over the list from MakeBareSpinners, in order.
 */
#include "BareLoop.h"

namespace bench {
namespace {

struct BareSpinner final : BareUpdatable {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

}  // namespace

std::vector<std::unique_ptr<BareUpdatable>> MakeBareSpinners(int count) {
    std::vector<std::unique_ptr<BareUpdatable>> objects;
    // The count must not be negative: the cast would make it a huge size and reserve would throw.
    objects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<BareSpinner>());
    return objects;
}

void RunBareUpdates(const std::vector<std::unique_ptr<BareUpdatable>>& objects) {
    for (const auto& object : objects) object->Update();
}

}  // namespace bench
