#pragma once

#include <functional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "services/AdCallbacks.h"

namespace Nilo {

// Sits on a button that pays with a rewarded ad: the one road to a rewarded ad. It starts the ad,
// holds the caller's reward and close callbacks for that one show, and runs them when the ad
// manager reports that show's reward and close. With no ad loaded it explains why in the shared
// no-ads popup. The callbacks live as long as the button does. Main thread only.
class AdRewardButton : public engine::Component {
public:
    using RewardStateChange = ::Services::Ads::AdCallbacks::RewardStateChange;
    using Callback = std::function<void(const RewardStateChange&)>;

    // Run once when the ad pays (a reward that comes after the close still pays, until the
    // button starts its next ad), and once when it closes, paid or not.
    Callback RewardCallback;
    Callback DidDismissCallback;

    AdRewardButton() = default;
    // A copy holds no show: the callbacks belong to the button that started it.
    AdRewardButton(const AdRewardButton& other) : Component(other) {}

    // True when an ad was started; its callbacks replace whatever the button still held. False,
    // with the no-ads popup, when none is loaded; false, and nothing else, while a rewarded ad
    // is under way.
    bool HandleRewardAd(std::string_view placement, Callback rewardCb, Callback dismissCb = {});
    // The rewarded-report handler, subscribed while the button is enabled; it takes only the
    // reports of the show this button started.
    void CheckRewardStatus(const RewardStateChange& change);
    void ResetRewardCallback() { RewardCallback = nullptr; }

    ::Services::Ads::AdSession session() const { return session_; }

    static void OpenNoAdsPopup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ::Services::Ads::AdSession session_ = 0;
};

}  // namespace Nilo
