#pragma once

#include "platform/engine/Event.h"

namespace Nilo {
class PlayerProfile;
}

namespace testing_support {

// The name of a new player who has been through the first-run onboarding.
inline constexpr const char* kOnboardedName = "Test Player";

// Makes the profile one that has been through the first-run onboarding and its map tour: named,
// and the claw machine (which the starting tickets open at once) presented.
void PassOnboarding(Nilo::PlayerProfile& profile);
// While the subscription lives, a profile loaded without a name at start-up passes onboarding
// before the hub is made.
[[nodiscard]] engine::Subscription PassOnboardingOnLoad();
// The map's places counted as presented: the waiting unlock presentations dropped and the
// profile's flags for them set (saved with it), so a player meets the map as a returning one does.
void SkipMapPresentations();

}  // namespace testing_support
