#include "support/Onboarded.h"

#include "app/App.h"
#include "player/PlayerProfile.h"

namespace testing_support {

void PassOnboarding(Nilo::PlayerProfile& profile) {
    profile._User.Username = kOnboardedName;
    profile._ClawMachineTut = true;
}

engine::Subscription PassOnboardingOnLoad() {
    return Nilo::App::OnPlayerDataLoaded.Subscribe([] {
        const auto& profile = Nilo::App::m_PlayerProfile;
        if (profile && !profile->_User.IsSet()) PassOnboarding(*profile);
    });
}

}  // namespace testing_support
