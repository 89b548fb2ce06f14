#include "services/AdPresentation.h"

#include <functional>
#include <memory>

#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "player/PlayerProfile.h"
#include "services/AdManager.h"

namespace Nilo {

using ::Services::Ads::AdManager;

engine::Routine PostLevelAdStep(Enums::GameWinState state) {
    auto profile = App::m_PlayerProfile;
    if (profile && !profile->_AdInformed && AdManager::GetInstance().CanShowInterstitial("")) {
        profile->_AdInformed = true;
        // The wait ends on the button, or when the notice goes by another road: the popup drops
        // its request, and the token the button's callback holds goes with it.
        auto pressed = std::make_shared<bool>(false);
        auto request = std::make_shared<bool>(true);
        std::weak_ptr<bool> requestHeld = request;
        if (auto registry = ReferenceHolder::Instance())
            registry->OpenGenericPopup(
                "nilo_needs_your_support_title", "nilo_needs_your_support_desc", "generic_sure", "first_ad",
                [pressed, request] { *pressed = true; }, false);
        request.reset();
        std::function<bool()> noticeDone = [pressed, requestHeld] {
            return *pressed || requestHeld.expired();
        };
        co_await engine::WaitUntil(noticeDone);
    }

    // Heard by this show only; dropped with this routine if it is stopped first.
    auto heard = std::make_shared<bool>(false);
    auto& ads = AdManager::GetInstance();
    ads.OnInterstitialStateChanged.Add(heard, [weak = std::weak_ptr<bool>(heard)](auto) {
        if (auto h = weak.lock()) *h = true;
    });
    const char* placement = state == Enums::GameWinState::Lose
                                ? Config::Placements::INTER_AFTER_FAIL_LEVEL
                                : Config::Placements::INTER_AFTER_COMPLETE_LEVEL;
    if (ads.ShowInterstitial(placement)) {
        std::function<bool()> adReported = [heard] { return *heard; };
        co_await engine::WaitUntil(adReported);
    }
}

}  // namespace Nilo
