#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/services/AdMediation.h"
#include "platform/system/StaticResets.h"
#include "services/AdCallbacks.h"
#include "services/AdHandlers.h"

namespace Services::Ads {

// The ad settings: ids and keys of the ad service, never built in ("ad_sdk_key",
// "ad_interstitial_unit_id", "ad_rewarded_unit_id", "attribution_ad_revenue_token").
struct AdConfig {
    struct Interstitial {
        static std::string Id();
    };
    struct Reward {
        static std::string Id();
    };
    static std::string SdkKey();
    static std::string RevenueToken();
};

// The game's one gateway to the ad-mediation SDK: it starts it, loads interstitial and rewarded
// ads, paces interstitials, shows ads under a placement name and turns the SDK's callbacks into
// the three state events below. Around every ad it silences the game, keeps the screen awake,
// counts what was seen and reports revenue and ad details. Created on first use and kept for the
// run. SDK callbacks may come on any thread; their work runs on the main thread, through the
// main-thread dispatcher, in arrival order. Everything else is main thread only.
//
// Each show is a session. Its reports carry the session, and a show that has sent neither
// "shown" nor "failed" within FirstReportSeconds of real time counts as failed, so whoever waits
// on an ad always hears its end.
class AdManager {
public:
    using InterstitalState = AdCallbacks::InterstitalState;
    using RewardState = AdCallbacks::RewardState;
    using RewardInventoryState = AdCallbacks::RewardInventoryState;
    using RewardStateChange = AdCallbacks::RewardStateChange;

    static constexpr const char* _lastShownInterstitialAdKey = "LastShownInterstitialAdKey";
    static constexpr float InterstitialRetrySeconds = 5;
    static constexpr float RewardedRetrySeconds = 2;
    static constexpr float ResumeAudioSeconds = 0.05f;
    static constexpr float FirstReportSeconds = 5;

    static AdManager& GetInstance();
    // The instance when one was made, without making one.
    static AdManager* Existing() { return _instance.get(); }
    // Drops the instance (tests): its subscriptions, timers and handlers go with it.
    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    void Configure();
    bool IsInterstitialConfigured() const { return _isInterstitialConfigured; }
    void ConfigureInterstitialAds();
    void ConfigureRewardAds();

    // The time half of the pacing rule.
    bool hasMetInterstitialPacingRules() const;
    // Restarts both pacing clocks.
    void MarkInterstitialShown(bool wasRewarded);
    // The whole rule; starts a fetch when no interstitial is loaded.
    bool CanShowInterstitial(std::string_view placement);
    // True when the interstitial was handed to the SDK. The handlers waiting for the next show
    // hear its reports; a refused show reports DidError to them at once.
    bool ShowInterstitial(std::string_view placement);
    bool IsInterstitialReady() const;
    void FetchInterstitialAd();
    void StartInterstitialFetch(float delay);

    bool IsRewardReady() const;
    // The new show's session, or 0 when nothing is loaded or a rewarded show is under way.
    AdSession ShowRewardAd(std::string_view placement);
    // A rewarded show has started and has not ended (closed or failed).
    bool IsRewardShowing() const { return rewardedUnderWay_; }
    void FetchRewardAd(bool delay);

    // Posts a report to the rewarded handlers through the main-thread dispatcher.
    void UpdateRewardState(RewardState state, AdSession session);
    void UpdateRewardInventory(RewardInventoryState state);
    void ResumeAudio();
    static void PauseAudio();
    // Reports to the handlers of this interstitial show, which are then gone.
    void UpdateInterstitialState(InterstitalState state, AdSession session);

    void ShowMediationDebugger();

    std::string interstitial_placement;
    std::string rewarded_placement;

    AdHandlers<InterstitalState> OnInterstitialStateChanged;
    AdHandlers<const RewardStateChange&> OnRewardStateChanged;
    AdHandlers<RewardInventoryState> OnRewardInventoryChanged;

private:
    AdManager();
    void Start();
    // Runs SDK-callback work on the main thread, unless this manager has gone meanwhile.
    void OnMain(std::function<void(AdManager&)> work);
    void Subscribe(engine::services::AdFormat format);

    void InterstitialLoaded(const engine::services::AdInfo& ad);
    void InterstitialLoadFailed();
    void InterstitialDisplayed();
    void InterstitialHidden();
    void InterstitialDisplayFailed();
    void RewardedLoaded();
    void RewardedLoadFailed();
    void RewardedDisplayed(const engine::services::AdInfo& ad);
    void RewardedReceived(const engine::services::AdInfo& ad);
    void RewardedHidden();
    void RewardedDisplayFailed();
    void RevenuePaid(const engine::services::AdInfo& ad);

    void StartFirstReportWatch(engine::services::AdFormat format, AdSession session);
    void EndInterstitialSession(InterstitalState state);
    void EndRewardedSession(RewardState state);
    static void CrashLogLine(const engine::services::AdInfo& ad);
    static void CoverGame(bool covered);

    static inline std::shared_ptr<AdManager> _instance;

    bool _isInterstitialConfigured = false;
    bool rewardedConfigured_ = false;
    engine::TweenHandle _rewardedFetching;
    engine::TweenHandle _interstitialDelay;

    AdSession lastSession_ = 0;
    AdSession interstitialSession_ = 0;
    bool interstitialFirstReport_ = true;
    AdSession rewardedSession_ = 0;
    AdSession previousRewardedSession_ = 0;
    bool rewardedUnderWay_ = false;
    bool rewardedDisplayed_ = false;
    std::vector<engine::Subscription> sdkSubscriptions_;
    std::weak_ptr<AdManager> self_;
};

}  // namespace Services::Ads
