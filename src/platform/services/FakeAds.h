#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AdMediation.h"
#include "platform/services/WorkerThread.h"

namespace engine::services {

// The ad SDK for tests. Callbacks are raised inside the call, or, with callbacksOnOtherThread,
// from a worker thread in the order the SDK would send them. A shown ad stays on screen until the
// test calls Close, unless autoClose is set.
class FakeAds final : public AdMediation {
public:
    bool fills = true;                  // loads succeed
    AdError loadError{204, "no fill"};  // the error of a load that does not fill
    bool callbacksOnOtherThread = false;
    bool autoClose = false;
    bool displays = true;  // false: every show fails to display, ready or not
    bool answers = true;   // false: a show is taken and never heard of again (a hung SDK)
    AdInfo adTemplate{"", AdFormat::Interstitial, "FakeNetwork", "fake-network-placement",
                      "", "fake-creative",        0.02,          "FakeDsp"};

    // What was asked, in order: "Initialize", "Load rewarded <unit>", "Show interstitial <unit> <placement>",
    // "ShowMediationDebugger".
    std::vector<std::string> journal;
    std::optional<AdSdkSettings> settings;

    // Ready or not, without a load.
    void SetReady(AdFormat format, const std::string& adUnitId, bool ready);
    // Ends the ad on screen: for a rewarded ad with `rewardEarned`, the reward first; then hidden.
    void Close(bool rewardEarned = true);
    // The reward alone, for the ad on screen or the last one closed (a reward that comes late).
    void Reward();
    bool isShowing() const { return showing_.has_value(); }

    void Initialize(const AdSdkSettings& settings) override;
    bool isInitialized() const override { return initialized_; }
    void Load(AdFormat format, const std::string& adUnitId) override;
    bool IsReady(AdFormat format, const std::string& adUnitId) const override;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement) override;
    void ShowMediationDebugger() override { journal.push_back("ShowMediationDebugger"); }

private:
    void Raise(std::function<void()> raise);

    bool initialized_ = false;
    std::set<std::pair<AdFormat, std::string>> ready_;
    std::optional<AdInfo> showing_;
    std::optional<AdInfo> lastShown_;
    WorkerThread worker_;  // declared last: joined before the events go
};

}  // namespace engine::services
