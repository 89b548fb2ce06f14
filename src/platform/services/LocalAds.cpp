/*
 * Plays out the life of an ad without an ad network, as a chain of work posted to the main thread.
 * Load marks a format and unit as ready, Show uses that mark up, and the close callback leads to
 * Finish, which hands the game back. showing_ spans the time from an accepted Show to Finish, so
 * one ad runs at a time. Events are raised from posted work and not inside the caller's Load or
 * Show.
 */
#include "platform/services/LocalAds.h"

#include <atomic>

#include "platform/engine/MainThread.h"
#include "platform/engine/Routine.h"
#include "platform/system/Log.h"

namespace engine::services {
namespace {

Routine CloseAfter(double seconds, std::function<void()> close) {
    co_await WaitSecondsRealtime(seconds);
    close();
}

AdInfo HouseAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    const char* kind = format == AdFormat::Rewarded ? "rewarded" : "interstitial";
    return {adUnitId, format, "House", std::string("house-") + kind, placement, std::string("house-") + kind,
            0.0,      ""};
}

}  // namespace

std::shared_ptr<LocalAds> LocalAds::Create(double closeAfterSeconds) {
    return std::shared_ptr<LocalAds>(new LocalAds(closeAfterSeconds));
}

void LocalAds::Later(std::function<void(LocalAds&)> work) {
    // The weak pointer lets the object go while work is queued; that work is then dropped without
    // an event.
    MainThread::Post([weak = weak_from_this(), work = std::move(work)] {
        if (auto self = weak.lock()) work(*self);
    });
}

void LocalAds::Notice(bool adCoversGame) const {
    if (noticeHook_) noticeHook_(adCoversGame);
}

void LocalAds::Initialize(const AdSdkSettings&) {
    // The settings hold the SDK key; house ads need none of them.
    Later([](LocalAds& self) {
        self.initialized_ = true;
        self.initialized.Raise();
    });
}

void LocalAds::Load(AdFormat format, const std::string& adUnitId) {
    Later([format, adUnitId](LocalAds& self) {
        if (adUnitId.empty()) {
            self.events(format).loadFailed.Raise(adUnitId, AdError{-1, "no ad unit id is set"});
            return;
        }
        // Marked before the event, so a loaded handler that asks IsReady or calls Show finds the
        // ad. Loading the same pair again adds nothing to the set.
        self.ready_.insert({format, adUnitId});
        self.events(format).loaded.Raise(HouseAd(format, adUnitId, ""));
    });
}

bool LocalAds::IsReady(AdFormat format, const std::string& adUnitId) const {
    return ready_.contains({format, adUnitId});
}

void LocalAds::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    const AdInfo ad = HouseAd(format, adUnitId, placement);
    // While another ad is showing, the test stops before erase, so the loaded ad stays ready for a
    // later Show.
    if (showing_ || !ready_.erase({format, adUnitId})) {
        const char* why = showing_ ? "another ad is showing" : "no ad is loaded";
        Later([ad, why](LocalAds& self) {
            self.events(ad.format).displayFailed.Raise(ad, AdError{-2, why});
        });
        return;
    }
    // Set here and not in the posted work, so a second Show made before that work runs is refused.
    showing_ = true;
    Later([ad](LocalAds& self) {
        self.Notice(true);
        self.events(ad.format).displayed.Raise(ad);
        self.events(ad.format).revenuePaid.Raise(ad);
        // The presenter may call close more than once, and from any thread; the first one counts.
        auto closed = std::make_shared<std::atomic<bool>>(false);
        std::function<void()> close = [weak = self.weak_from_this(), ad, closed] {
            if (closed->exchange(true)) return;
            MainThread::Post([weak, ad] {
                if (auto s = weak.lock()) s->Finish(ad);
            });
        };
        if (self.presenter_)
            self.presenter_(ad, std::move(close));
        else
            StartGlobalRoutine(CloseAfter(self.closeAfterSeconds_, std::move(close)));
    });
}

void LocalAds::Finish(const AdInfo& ad) {
    // Cleared first, so a reward or hidden handler may show the next loaded ad.
    showing_ = false;
    Notice(false);
    if (ad.format == AdFormat::Rewarded) events(ad.format).rewardReceived.Raise(ad, AdReward{"house", 1});
    events(ad.format).hidden.Raise(ad);
}

void LocalAds::ShowMediationDebugger() {
    Log::Info("Ads: house ads only; there is no mediation to debug");
}

}  // namespace engine::services
