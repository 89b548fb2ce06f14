#include "platform/system/StaticResets.h"

#include <vector>

namespace engine {
namespace {
// Made on first use: registrations run while the program's statics are being initialized.
std::vector<StaticResets::Reset>& Registered() {
    static std::vector<StaticResets::Reset> resets;
    return resets;
}
}  // namespace

bool StaticResets::Add(Reset reset) {
    if (reset) Registered().push_back(reset);
    return true;
}

void StaticResets::ResetAll() {
    for (Reset reset : Registered()) reset();
}

std::size_t StaticResets::count() {
    return Registered().size();
}

}  // namespace engine
