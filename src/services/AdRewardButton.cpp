/*
 * Starts a rewarded ad for a button press and routes the ad manager's reports back to that show's
 * two callbacks. HandleRewardAd stores the callbacks and the session number the manager returns;
 * CheckRewardStatus, subscribed from OnEnable to OnDisable, matches reports against that number. A
 * close leaves the session in place, which is how a later reward still finds its callback, while
 * an error clears the session and both callbacks.
 */
#include "services/AdRewardButton.h"

#include <utility>

#include "app/ReferenceHolder.h"
#include "services/AdManager.h"

namespace Nilo {

using ::Services::Ads::AdManager;
using RewardState = ::Services::Ads::AdCallbacks::RewardState;

void AdRewardButton::OpenNoAdsPopup() {
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopup("no_ads_available_title", "no_ads_available_desc", "generic_okay",
                                   "no_rewarded_ads_available", nullptr, false);
}

bool AdRewardButton::HandleRewardAd(std::string_view placement, Callback rewardCb, Callback dismissCb) {
    auto& ads = AdManager::GetInstance();
    // One show at a time: a second press while an ad is under way must not arm (or pay) twice.
    if (ads.IsRewardShowing()) return false;
    if (!ads.IsRewardReady()) {
        OpenNoAdsPopup();
        return false;
    }
    // Stored only after both checks above, so a refused press leaves the callbacks of the earlier
    // show untouched.
    RewardCallback = std::move(rewardCb);
    DidDismissCallback = std::move(dismissCb);
    session_ = ads.ShowRewardAd(placement);
    if (session_ == 0) {
        RewardCallback = nullptr;
        DidDismissCallback = nullptr;
        OpenNoAdsPopup();
        return false;
    }
    return true;
}

void AdRewardButton::CheckRewardStatus(const RewardStateChange& change) {
    // Session 0 means no show was started; without the first test a report numbered 0 would match
    // an idle button.
    if (session_ == 0 || change.session != session_) return;
    switch (change.state) {
        case RewardState::DidReward:
            // The member is emptied before the call, so a repeated report finds nothing to run and
            // the callback may itself start the next ad.
            if (auto pay = std::exchange(RewardCallback, nullptr)) pay(change);
            break;
        case RewardState::DidDismiss:
            if (auto closed = std::exchange(DidDismissCallback, nullptr)) closed(change);
            break;
        case RewardState::DidError:
            RewardCallback = nullptr;
            DidDismissCallback = nullptr;
            session_ = 0;
            OpenNoAdsPopup();
            break;
        case RewardState::DidShow:
            break;
    }
}

void AdRewardButton::OnEnable() {
    AdManager::GetInstance().OnRewardStateChanged.Add(
        *this, [this](const RewardStateChange& change) { CheckRewardStatus(change); });
}

void AdRewardButton::OnDisable() {
    if (auto* ads = AdManager::Existing())
        ads->OnRewardStateChanged.Remove(static_cast<const engine::Object*>(this));
}

}  // namespace Nilo
