/*
 * Drives the ad SDK from start to revenue: Start initializes it, its start report configures both
 * formats, and each later callback is moved to the main thread and handled by a method for that
 * event. A show takes a number from one shared counter, passes through Show and a watch timer, and
 * its reports carry that number to the handlers. Interstitial handlers are called directly and
 * used up by a report; rewarded ones are called through a posted task and stay. Deferred work that
 * needs the manager holds a weak pointer to it, so self_ has to be set before Start runs.
 */
#include "services/AdManager.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "app/App.h"
#include "app/MainThreadDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/services/AppServices.h"
#include "platform/services/Attribution.h"
#include "platform/services/Haptics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "platform/system/PlayerPrefs.h"
#include "player/PlayerProfile.h"
#include "services/Analytics.h"
#include "services/RemoteConfigValues.h"

namespace Services::Ads {

using engine::Log;
using engine::services::AdFormat;
using engine::services::AdInfo;
using Doors = engine::services::ServiceDoors;

namespace {

// A one-time call on unscaled time; nothing without an engine to run it.
engine::TweenHandle Later(float seconds, std::function<void()> call) {
    if (!engine::Engine::Exists()) return {};
    return engine::DOVirtual::DelayedCall(seconds, std::move(call), true);
}

// Null while no player profile exists; callers then skip their counting, and pacing rests on time
// alone.
Nilo::GameTracker* Tracker() {
    return Nilo::App::m_PlayerProfile ? &Nilo::App::m_PlayerProfile->_GameTracker : nullptr;
}

// The stored display time, when it is a positive whole number of seconds.
std::optional<std::int64_t> StoredShownTime() {
    const std::string text = engine::PlayerPrefs::GetString(AdManager::_lastShownInterstitialAdKey);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    // The whole text has to be one number: "12x" stops early and is refused, as are a leading
    // space, an overflowing value and zero or less. A refused value reads as no stored time.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

}  // namespace

// Read from the settings at each call, not cached. An empty result means the unit is not set, and
// no load is asked for.
std::string AdConfig::Interstitial::Id() {
    return Doors::settings().Get("ad_interstitial_unit_id");
}
std::string AdConfig::Reward::Id() {
    return Doors::settings().Get("ad_rewarded_unit_id");
}
std::string AdConfig::SdkKey() {
    return Doors::settings().Get("ad_sdk_key");
}
std::string AdConfig::RevenueToken() {
    return Doors::settings().Get("attribution_ad_revenue_token");
}

// The order matters: Start copies self_ into its callbacks, so the shared pointer and self_ come
// first. With an empty self_ every later callback would find no manager and do nothing.
AdManager& AdManager::GetInstance() {
    if (!_instance) {
        _instance.reset(new AdManager());
        _instance->self_ = _instance;
        _instance->Start();
    }
    return *_instance;
}

// Only the two retry timers are killed by hand. The first interstitial fetch and the first-report
// watches may still fire, but find their weak pointer empty and return.
void AdManager::ResetStatics() {
    if (!_instance) return;
    _instance->_rewardedFetching.Kill();
    _instance->_interstitialDelay.Kill();
    _instance.reset();
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

// The locked pointer also keeps the manager alive until the work returns, even if that work drops
// the instance.
void AdManager::OnMain(std::function<void(AdManager&)> work) {
    Nilo::MainThreadDispatcher::RunOnMainThread([weak = self_, work = std::move(work)] {
        if (auto self = weak.lock()) work(*self);
    });
}

void AdManager::Start() {
    auto& sdk = Doors::ads();
    // Subscribed before Initialize below, so a start report that comes at once is not missed.
    sdkSubscriptions_.push_back(sdk.initialized.Subscribe([weak = self_] {
        Nilo::MainThreadDispatcher::RunOnMainThread([weak] {
            if (auto self = weak.lock()) {
                self->ConfigureRewardAds();
                if (!self->_isInterstitialConfigured) self->Configure();
            }
        });
    }));
    engine::services::AdSdkSettings settings;
    settings.sdkKey = AdConfig::SdkKey();
    settings.userId = Nilo::App::GetPlayerIDUnique();
    settings.ageRestrictedUser = false;
    settings.hasUserConsent = true;
    settings.doNotSell = false;
    settings.verboseLogging = false;
    // A missing key is only logged; the SDK is still asked to start.
    if (settings.sdkKey.empty()) Log::Info("Ads: no SDK key is set (ad_sdk_key)");
    sdk.Initialize(settings);
}

// Runs its setup once: a second Subscribe would handle each interstitial callback twice.
// ConfigureInterstitialAds has no such guard, so go through here. The flag set at the end also
// opens CanShowInterstitial, which refuses everything before it.
void AdManager::Configure() {
    if (_isInterstitialConfigured) return;
    ConfigureInterstitialAds();
    _isInterstitialConfigured = true;
}

void AdManager::Subscribe(AdFormat format) {
    auto& events = Doors::ads().events(format);
    const bool rewarded = format == AdFormat::Rewarded;
    // The SDK's thread only hands the work over; the manager is touched on the main thread, if it
    // still exists then.
    auto post = [weak = self_](auto work) {
        // Runs on the thread the SDK reports on. The arguments are captured by copy, because the
        // references the SDK passes need not outlive its call, while the work runs later.
        return [weak, work](auto&&... args) {
            Nilo::MainThreadDispatcher::RunOnMainThread([weak, work, args...] {
                if (auto self = weak.lock()) work(*self, args...);
            });
        };
    };
    auto& subs = sdkSubscriptions_;
    if (rewarded) {
        subs.push_back(
            events.loaded.Subscribe(post([](AdManager& s, const AdInfo&) { s.RewardedLoaded(); })));
        subs.push_back(events.loadFailed.Subscribe(
            post([](AdManager& s, const std::string&, const engine::services::AdError&) {
                s.RewardedLoadFailed();
            })));
        subs.push_back(events.displayed.Subscribe(
            post([](AdManager& s, const AdInfo& ad) { s.RewardedDisplayed(ad); })));
        subs.push_back(
            events.hidden.Subscribe(post([](AdManager& s, const AdInfo&) { s.RewardedHidden(); })));
        subs.push_back(events.displayFailed.Subscribe(
            post([](AdManager& s, const AdInfo&, const engine::services::AdError&) {
                s.RewardedDisplayFailed();
            })));
        // The details of the reward are not passed on: listeners learn that a reward was earned
        // and for which show, no more.
        subs.push_back(events.rewardReceived.Subscribe(
            post([](AdManager& s, const AdInfo& ad, const engine::services::AdReward&) {
                s.RewardedReceived(ad);
            })));
    } else {
        subs.push_back(
            events.loaded.Subscribe(post([](AdManager& s, const AdInfo& ad) { s.InterstitialLoaded(ad); })));
        subs.push_back(events.loadFailed.Subscribe(
            post([](AdManager& s, const std::string&, const engine::services::AdError&) {
                s.InterstitialLoadFailed();
            })));
        subs.push_back(
            events.displayed.Subscribe(post([](AdManager& s, const AdInfo&) { s.InterstitialDisplayed(); })));
        subs.push_back(
            events.hidden.Subscribe(post([](AdManager& s, const AdInfo&) { s.InterstitialHidden(); })));
        subs.push_back(events.displayFailed.Subscribe(
            post([](AdManager& s, const AdInfo&, const engine::services::AdError&) {
                s.InterstitialDisplayFailed();
            })));
    }
    // Subscribed for both formats; RevenuePaid tells them apart by the ad unit id.
    subs.push_back(
        events.revenuePaid.Subscribe(post([](AdManager& s, const AdInfo& ad) { s.RevenuePaid(ad); })));
}

void AdManager::ConfigureInterstitialAds() {
    Subscribe(AdFormat::Interstitial);
    if (AdConfig::Interstitial::Id().empty())
        Log::Info("Ads: no interstitial ad unit is set (ad_interstitial_unit_id)");
    // The first load waits 5 seconds and is not held in _interstitialDelay, so a
    // StartInterstitialFetch made meanwhile still gets its own timer. Both end in
    // FetchInterstitialAd, which asks for nothing once an ad is ready.
    Later(InterstitialRetrySeconds, [weak = self_] {
        if (auto self = weak.lock()) self->FetchInterstitialAd();
    });
}

void AdManager::ConfigureRewardAds() {
    if (rewardedConfigured_) return;  // an SDK that reports its start twice
    rewardedConfigured_ = true;
    Subscribe(AdFormat::Rewarded);
    if (AdConfig::Reward::Id().empty()) Log::Info("Ads: no rewarded ad unit is set (ad_rewarded_unit_id)");
    FetchRewardAd(false);
}

// ---- loading ----

bool AdManager::IsInterstitialReady() const {
    return Doors::ads().IsReady(AdFormat::Interstitial, AdConfig::Interstitial::Id());
}

bool AdManager::IsRewardReady() const {
    return Doors::ads().IsReady(AdFormat::Rewarded, AdConfig::Reward::Id());
}

// Without an ad unit (a build without ad settings) nothing is asked for, and so nothing is retried.
void AdManager::FetchInterstitialAd() {
    const std::string unit = AdConfig::Interstitial::Id();
    if (!unit.empty() && !IsInterstitialReady()) Doors::ads().Load(AdFormat::Interstitial, unit);
}

// One timer at a time, and the one already running wins: with a 5 second retry pending, the 0
// second request from CanShowInterstitial changes nothing.
void AdManager::StartInterstitialFetch(float delay) {
    if (_interstitialDelay.IsActive()) return;
    _interstitialDelay = Later(delay, [weak = self_] {
        if (auto self = weak.lock()) self->FetchInterstitialAd();
    });
}

void AdManager::FetchRewardAd(bool delay) {
    // Shared by the direct and the delayed path. It captures nothing and takes the manager as an
    // argument, so the timer can keep a copy without holding the manager alive.
    auto load = [](AdManager& self) {
        const std::string unit = AdConfig::Reward::Id();
        if (!unit.empty() && !self.IsRewardReady()) Doors::ads().Load(AdFormat::Rewarded, unit);
    };
    if (!delay) {
        load(*this);
        return;
    }
    // Repeated failures share one pending retry. A direct fetch does not cancel it; the retry
    // checks readiness again when it fires.
    if (_rewardedFetching.IsActive()) return;
    _rewardedFetching = Later(RewardedRetrySeconds, [weak = self_, load] {
        if (auto self = weak.lock()) load(*self);
    });
}

// ---- pacing ----

bool AdManager::hasMetInterstitialPacingRules() const {
    const auto stored = StoredShownTime();
    // With no usable stored time, such as before the first ad, the time rule counts as met.
    if (!stored) return true;
    // now > stored + timer, exactly: the difference of two 64-bit times fits in 128 bits, and for
    // a whole number of seconds d, d > t holds exactly when d > floor(t).
    const std::int64_t now = engine::Clock::UtcNow().ToUnixSeconds();
    // Negative when the device clock was set back; with a positive timer the rule then stays unmet
    // until the clock has passed the stored time plus the timer.
    const __int128 elapsed = static_cast<__int128>(now) - static_cast<__int128>(*stored);
    const double timer = Nilo::RemoteConfigValues.NumberOfSecondsToDelayInterstitialAd;
    // A comparison with NaN is false, which would block the time rule for good; such a setting
    // counts as no delay.
    if (std::isnan(timer)) return true;
    // With a timer of 30.5 the floor is 30: 30 elapsed seconds are not enough, 31 are. With a
    // timer of exactly 30 it is also 31, as the comparison is strict.
    const double whole = std::floor(timer);
    // Converting a double beyond the 128-bit range is undefined, so huge and infinite timers are
    // decided here. The elapsed time stays below about 1.9e19 in size, so the limit cannot change
    // an answer.
    if (whole >= 1e30) return false;
    if (whole <= -1e30) return true;
    return elapsed > static_cast<__int128>(whole);
}

// Writes plain decimal seconds, the form StoredShownTime accepts, and sets the count of won games
// back. It is called when an interstitial appears and when a reward is earned, so both kinds of ad
// hold off the next interstitial.
void AdManager::MarkInterstitialShown(bool) {
    const std::int64_t now = engine::Clock::UtcNow().ToUnixSeconds();
    engine::PlayerPrefs::SetString(_lastShownInterstitialAdKey, std::to_string(now));
    engine::PlayerPrefs::Save();
    if (auto* tracker = Tracker()) tracker->ResetStat(Nilo::StatType::GamesWonAd);
}

bool AdManager::CanShowInterstitial(std::string_view) {
    if (!_isInterstitialConfigured) return false;
    if (!IsInterstitialReady()) {
        // Refuses now but starts a load, so that a later call may find an ad. Asking is therefore
        // not free of side effects.
        StartInterstitialFetch(0);
        return false;
    }
    if (hasMetInterstitialPacingRules()) return true;
    auto* tracker = Tracker();
    // Either half is enough. With a timer of 60 and a limit of 3 wins, an ad may show after 61
    // seconds, or after 20 seconds once 3 games are won.
    return tracker &&
           tracker->GetStatValue(Nilo::StatType::GamesWonAd) >= Nilo::RemoteConfigValues.game_plays_before_ad;
}

bool AdManager::ShowInterstitial(std::string_view placement) {
    // Counted up before use, so the first show is 1 and 0 stays free for "no show". Rewarded shows
    // draw from the same counter.
    const AdSession session = ++lastSession_;
    // Bound before the check, so that a refused show can also report to the handlers that were
    // waiting for it.
    OnInterstitialStateChanged.BindWaiting(session);
    if (!CanShowInterstitial(placement)) {
        // The refusal is reported before this call returns. interstitialSession_ is left alone, so
        // an earlier show still on its way keeps its number.
        UpdateInterstitialState(InterstitalState::DidError, session);
        OnInterstitialStateChanged.DropSession(session);
        return false;
    }
    interstitialSession_ = session;
    interstitialFirstReport_ = false;
    // A report uses up its handlers, so whoever heard DidShow and also wants DidDismiss has to add
    // again; from here on such handlers join this show.
    OnInterstitialStateChanged.SetCurrentSession(session);
    interstitial_placement = std::string(placement);
    // Session, flags and watch are in place before Show, so a callback finds them ready however
    // soon it comes.
    StartFirstReportWatch(AdFormat::Interstitial, session);
    Doors::ads().Show(AdFormat::Interstitial, AdConfig::Interstitial::Id(), interstitial_placement);
    return true;
}

AdSession AdManager::ShowRewardAd(std::string_view placement) {
    // Unlike a refused interstitial, this sends no report and uses no number; the caller has only
    // the returned 0 to go by.
    if (rewardedUnderWay_ || !IsRewardReady()) return 0;
    // Kept because the reward of the last show may arrive after the next one has started; see
    // RewardedReceived.
    previousRewardedSession_ = rewardedSession_;
    rewardedSession_ = ++lastSession_;
    rewardedUnderWay_ = true;
    rewardedDisplayed_ = false;
    rewarded_placement = std::string(placement);
    StartFirstReportWatch(AdFormat::Rewarded, rewardedSession_);
    Doors::ads().Show(AdFormat::Rewarded, AdConfig::Reward::Id(), rewarded_placement);
    return rewardedSession_;
}

// The watch is not cancelled when the ad appears; it checks on firing. If show 4 has ended and
// show 5 is running, the watch of 4 finds another number and does nothing.
void AdManager::StartFirstReportWatch(AdFormat format, AdSession session) {
    Later(FirstReportSeconds, [weak = self_, format, session] {
        auto self = weak.lock();
        if (!self) return;
        if (format == AdFormat::Interstitial && self->interstitialSession_ == session &&
            !self->interstitialFirstReport_) {
            Log::Warning("Ads: the interstitial did not show in time; counted as failed");
            self->EndInterstitialSession(InterstitalState::DidError);
        } else if (format == AdFormat::Rewarded && self->rewardedSession_ == session &&
                   self->rewardedUnderWay_ && !self->rewardedDisplayed_) {
            Log::Warning("Ads: the rewarded ad did not show in time; counted as failed");
            self->EndRewardedSession(RewardState::DidError);
        }
    });
}

// ---- reports ----

void AdManager::UpdateInterstitialState(InterstitalState state, AdSession session) {
    OnInterstitialStateChanged.InvokeOnce(session, state);
}

void AdManager::EndInterstitialSession(InterstitalState state) {
    const AdSession session = interstitialSession_;
    // Set before the handlers run, so neither the watch nor a late displayed callback sends
    // another first report for this show.
    interstitialFirstReport_ = true;
    UpdateInterstitialState(state, session);
    OnInterstitialStateChanged.DropSession(session);
    OnInterstitialStateChanged.SetCurrentSession(0);
}

void AdManager::EndRewardedSession(RewardState state) {
    // Cleared before the report is posted, so a listener that hears of the failure can ask for a
    // new show.
    rewardedUnderWay_ = false;
    UpdateRewardState(state, rewardedSession_);
}

// State and session are fixed when posting, so a show started before delivery does not change
// them. Handlers stay in the list across shows and have to compare the session themselves.
void AdManager::UpdateRewardState(RewardState state, AdSession session) {
    OnMain([state, session](AdManager& self) {
        self.OnRewardStateChanged.Invoke(RewardStateChange(state, session));
    });
}

void AdManager::UpdateRewardInventory(RewardInventoryState state) {
    OnMain([state](AdManager& self) { self.OnRewardInventoryChanged.Invoke(state); });
}

void AdManager::ResumeAudio() {
    // Touches no manager state, so it needs no weak pointer and restores the volume even if the
    // manager has gone.
    Later(ResumeAudioSeconds, [] { engine::AudioListener::SetVolume(1); });
}

void AdManager::PauseAudio() {
    engine::AudioListener::SetVolume(0);
}

void AdManager::CoverGame(bool covered) {
    engine::Screen::SetKeepAwake(covered);
    Doors::haptics().SetApplicationFocus(!covered);
    // Uncovering leaves the sound off; ResumeAudio brings it back after its short delay.
    if (covered) PauseAudio();
}

void AdManager::CrashLogLine(const AdInfo& ad) {
    Doors::appServices().CrashLog(ad.networkName + " : " + ad.dspName + " : " +
                                  (ad.format == AdFormat::Rewarded ? "REWARDED" : "INTER") + " : " +
                                  ad.creativeId + " : " + ad.networkPlacement);
}

void AdManager::ShowMediationDebugger() {
    Doors::ads().ShowMediationDebugger();
}

// ---- interstitial callbacks ----

void AdManager::InterstitialLoaded(const AdInfo& ad) {
    Doors::appServices().SetCrashKey(ad.networkName, ad.dspName);
    CrashLogLine(ad);
}

void AdManager::InterstitialLoadFailed() {
    // A background load: no show hears of it; a show under way ends by its own report.
    Doors::haptics().SetApplicationFocus(true);
    // Each failure arms the next try, so loading goes on at this steady interval until one
    // succeeds.
    StartInterstitialFetch(InterstitialRetrySeconds);
}

void AdManager::InterstitialDisplayed() {
    CoverGame(true);
    Analytics::Analytics::LogEventWithParams("ad_show",
                                             engine::JsonValue{{"ad_placement", interstitial_placement}});
    if (auto* tracker = Tracker()) tracker->IncrementStat(Nilo::StatType::InterstitialAdsSeen);
    // Pacing restarts when the ad is on screen, not when it is asked for, so a refused or failed
    // show costs the player no waiting time.
    MarkInterstitialShown(false);
    // False when the watch has already counted this show as failed: the late ad still mutes the
    // game and is counted, but no DidShow follows the DidError.
    if (interstitialSession_ != 0 && !interstitialFirstReport_) {
        interstitialFirstReport_ = true;
        UpdateInterstitialState(InterstitalState::DidShow, interstitialSession_);
    }
}

void AdManager::InterstitialHidden() {
    engine::Screen::SetKeepAwake(false);
    Doors::haptics().SetApplicationFocus(true);
    if (interstitialSession_ != 0) {
        UpdateInterstitialState(InterstitalState::DidDismiss, interstitialSession_);
        OnInterstitialStateChanged.DropSession(interstitialSession_);
        OnInterstitialStateChanged.SetCurrentSession(0);
        // With the number cleared, the watch of this show no longer matches, and a later display
        // failure is ignored.
        interstitialSession_ = 0;
    }
    ResumeAudio();
}

void AdManager::InterstitialDisplayFailed() {
    if (interstitialSession_ == 0) return;
    // If the watch has already failed this show, its handlers are gone from the list, so a late
    // failure is not heard twice.
    EndInterstitialSession(InterstitalState::DidError);
    interstitialSession_ = 0;
}

// ---- rewarded callbacks ----

void AdManager::RewardedLoaded() {
    // This runs some time after the SDK's callback, so readiness is asked again instead of being
    // taken from the event.
    UpdateRewardInventory(IsRewardReady() ? RewardInventoryState::HasInventory
                                          : RewardInventoryState::EmptyInventory);
}

void AdManager::RewardedLoadFailed() {
    UpdateRewardInventory(RewardInventoryState::EmptyInventory);
    FetchRewardAd(true);
}

void AdManager::RewardedDisplayed(const AdInfo& ad) {
    CoverGame(true);
    Analytics::Analytics::LogEventWithParams("ad_show", engine::JsonValue{{"ad_placement", ad.placement}});
    CrashLogLine(ad);
    // Stops the watch from failing this show, and makes RewardedReceived credit rewards to it from
    // now on.
    rewardedDisplayed_ = true;
    UpdateRewardState(RewardState::DidShow, rewardedSession_);
    // The loaded ad is now in use; the next RewardedLoaded report announces stock again.
    UpdateRewardInventory(RewardInventoryState::EmptyInventory);
}

void AdManager::RewardedReceived(const AdInfo& ad) {
    Doors::haptics().SetApplicationFocus(true);
    MarkInterstitialShown(true);
    CrashLogLine(ad);
    // A reward that comes before the new show is on screen is the last show's, late.
    const AdSession session = rewardedUnderWay_ && !rewardedDisplayed_ && previousRewardedSession_ != 0
                                  ? previousRewardedSession_
                                  : rewardedSession_;
    // If show 7 has closed and show 8 is requested but not yet displayed, a reward goes to 7; once
    // 8 is displayed it goes to 8. With no show under way it goes to the latest one, so a reward
    // that follows the closing keeps its session.
    UpdateRewardState(RewardState::DidReward, session);
    ResumeAudio();
}

void AdManager::RewardedHidden() {
    engine::Screen::SetKeepAwake(false);
    Doors::haptics().SetApplicationFocus(true);
    rewardedUnderWay_ = false;
    // The session number is kept after closing, so DidReward may still follow DidDismiss for the
    // same show; a dismissal alone does not prove that no reward was earned.
    UpdateRewardState(RewardState::DidDismiss, rewardedSession_);
    ResumeAudio();
    FetchRewardAd(false);
}

void AdManager::RewardedDisplayFailed() {
    Doors::haptics().SetApplicationFocus(true);
    // Skipped when the watch has already ended the show, so listeners get one DidError.
    if (rewardedUnderWay_) EndRewardedSession(RewardState::DidError);
    UpdateRewardInventory(RewardInventoryState::EmptyInventory);
    // Retried after a delay, unlike after a normal closing, so that a failing ad does not lead
    // straight into another load.
    FetchRewardAd(true);
}

// ---- revenue ----

void AdManager::RevenuePaid(const AdInfo& ad) {
    auto& attribution = Doors::attribution();
    // Without a token only this event is left out; the revenue record below is still sent.
    if (const std::string token = AdConfig::RevenueToken(); !token.empty()) {
        engine::services::AttributionEvent event;
        event.token = token;
        attribution.TrackEvent(event);
    }
    engine::services::AdRevenueRecord record;
    record.source = engine::services::Attribution::kAdRevenueSourceMediation;
    record.revenue = ad.revenue;
    record.currency = "USD";
    record.network = ad.networkName;
    record.adUnit = ad.adUnitId;
    // The SDK names the unit, and the placement is the one last shown for that format. A unit
    // other than the interstitial one counts as rewarded.
    record.placement =
        ad.adUnitId == AdConfig::Interstitial::Id() ? interstitial_placement : rewarded_placement;
    attribution.TrackAdRevenue(record);
}

}  // namespace Services::Ads
