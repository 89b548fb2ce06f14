/*
 * Plays an ad SDK by keeping a set of ready format and unit pairs and at most one ad on screen. A
 * filled Load adds a pair, a successful Show moves it to the screen, and Close clears the screen.
 * These state changes happen inside the call; only the events go through Raise, which may hand
 * them to the worker.
 */
#include "platform/services/FakeAds.h"

namespace engine::services {
namespace {
const char* Name(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}
}  // namespace

void FakeAds::Raise(std::function<void()> raise) {
    if (callbacksOnOtherThread)
        worker_.Post(std::move(raise));
    else
        raise();
}

void FakeAds::SetReady(AdFormat format, const std::string& adUnitId, bool ready) {
    if (ready)
        ready_.insert({format, adUnitId});
    else
        ready_.erase({format, adUnitId});
}

void FakeAds::Initialize(const AdSdkSettings& sdkSettings) {
    journal.push_back("Initialize");
    settings = sdkSettings;
    initialized_ = true;
    Raise([this] { initialized.Raise(); });
}

void FakeAds::Load(AdFormat format, const std::string& adUnitId) {
    journal.push_back(std::string("Load ") + Name(format) + " " + adUnitId);
    if (!fills) {
        Raise([this, format, adUnitId, error = loadError] {
            events(format).loadFailed.Raise(adUnitId, error);
        });
        return;
    }
    // Marked ready before loaded is raised, so a handler can show the ad at once. The set holds a
    // pair once: two loads of one unit still allow one show.
    ready_.insert({format, adUnitId});
    AdInfo ad = adTemplate;
    ad.format = format;
    ad.adUnitId = adUnitId;
    Raise([this, ad] { events(ad.format).loaded.Raise(ad); });
}

bool FakeAds::IsReady(AdFormat format, const std::string& adUnitId) const {
    return ready_.contains({format, adUnitId});
}

void FakeAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    journal.push_back(std::string("Show ") + Name(format) + " " + adUnitId + " " + placement);
    AdInfo ad = adTemplate;
    ad.format = format;
    ad.adUnitId = adUnitId;
    ad.placement = placement;
    if (!answers) {
        ready_.erase({format, adUnitId});
        return;
    }
    // The order matters: while an ad is on screen, evaluation stops at showing_ and the requested
    // unit stays ready. With displays false, erase has already run, so the failed show uses up the
    // loaded ad.
    if (showing_ || !ready_.erase({format, adUnitId}) || !displays) {
        Raise([this, ad] { events(ad.format).displayFailed.Raise(ad, AdError{-1, "ad not ready"}); });
        return;
    }
    showing_ = ad;
    lastShown_ = ad;
    Raise([this, ad] {
        events(ad.format).displayed.Raise(ad);
        events(ad.format).revenuePaid.Raise(ad);
    });
    if (autoClose) Close();
}

void FakeAds::Close(bool rewardEarned) {
    if (!showing_) return;
    AdInfo ad = *showing_;
    // Cleared before the events, so a hidden handler can show the next ad.
    showing_.reset();
    Raise([this, ad, rewardEarned] {
        if (ad.format == AdFormat::Rewarded && rewardEarned)
            events(ad.format).rewardReceived.Raise(ad, {"coins", 1});
        events(ad.format).hidden.Raise(ad);
    });
}

}  // namespace engine::services

namespace engine::services {

void FakeAds::Reward() {
    if (!lastShown_) return;
    Raise([this, ad = *lastShown_] { events(ad.format).rewardReceived.Raise(ad, {"coins", 1}); });
}

}  // namespace engine::services
