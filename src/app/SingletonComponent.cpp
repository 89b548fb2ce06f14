/*
 * Keeps the registered reset functions in a list built on first use and runs them in registration
 * order.
 */
#include "app/SingletonComponent.h"

#include <vector>

namespace Nilo {

namespace {
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
}  // namespace

void detail::RegisterSingletonReset(void (*reset)()) { Resets().push_back(reset); }

void ResetSingletonInstances() {
    for (auto reset : Resets()) reset();
}

}  // namespace Nilo
