/*
 * Marks first-run steps as done in the player's profile, either at once or from a subscription to
 * the player data load.
 */
#include "support/Onboarded.h"

#include "app/App.h"
#include "hub/map/MapController.h"
#include "player/PlayerProfile.h"

namespace testing_support {

void PassOnboarding(Nilo::PlayerProfile& profile) {
    profile._User.Username = kOnboardedName;
    profile._ClawMachineTut = true;
}

engine::Subscription PassOnboardingOnLoad() {
    return Nilo::App::OnPlayerDataLoaded.Subscribe([] {
        const auto& profile = Nilo::App::m_PlayerProfile;
        // A profile whose user is already set is left untouched.
        if (profile && !profile->_User.IsSet()) PassOnboarding(*profile);
    });
}

void SkipMapPresentations() {
    // A missing map or profile is passed over silently, so call this once both exist.
    if (auto map = Nilo::MapController::Instance()) map->_NewlyUnlocked.clear();
    if (const auto& profile = Nilo::App::m_PlayerProfile) {
        profile->_StudioTut = true;
        profile->_LibraryTut = true;
        profile->_GoldNoteTut = true;
        profile->_ClawMachineTut = true;
    }
}

}  // namespace testing_support
