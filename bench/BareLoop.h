#pragma once

#include <memory>
#include <vector>

// The floor the engine's frame is measured against: virtual Update calls on separately allocated
// objects, with nothing else around them. Built in a file of its own, so the calls stay virtual.
namespace bench {

struct BareUpdatable {
    virtual ~BareUpdatable() = default;
    virtual void Update() = 0;
};

std::vector<std::unique_ptr<BareUpdatable>> MakeBareSpinners(int count);
void RunBareUpdates(const std::vector<std::unique_ptr<BareUpdatable>>& objects);

}  // namespace bench
