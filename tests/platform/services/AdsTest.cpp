/*
 * Checks the event order of two ad sources: a scripted double and a house-ad service that runs
 * without a network. A listener subscribes to the events of one format, notes whether a callback
 * ran on the main thread, and posts a line to a journal there. The tests load, show and close ads,
 * step frames so that the posted lines are run, and compare the journal. They also cover failed
 * loads, shows without an ad, and closing twice.
 */
#include <gtest/gtest.h>

#include <mutex>

#include "platform/engine/MainThread.h"
#include "platform/services/FakeAds.h"
#include "platform/services/LocalAds.h"
#include "support/EngineTest.h"

using namespace engine::services;
using engine::MainThread;

namespace {

// Listens to every callback of one format as the game does: note the thread, then hand the work
// to the main thread, where it lands in `onMain`.
class AdListener {
public:
    std::vector<std::string> onMain;
    bool anyOnMainThread = false;

    explicit AdListener(AdEvents& events) {
        subs_.push_back(events.loaded.Subscribe([this](const AdInfo& ad) { Note("loaded " + ad.adUnitId); }));
        subs_.push_back(events.loadFailed.Subscribe([this](const std::string& unit, const AdError& e) {
            Note("loadFailed " + unit + " " + e.message);
        }));
        subs_.push_back(
            events.displayed.Subscribe([this](const AdInfo& ad) { Note("displayed " + ad.placement); }));
        subs_.push_back(events.displayFailed.Subscribe(
            [this](const AdInfo& ad, const AdError&) { Note("displayFailed " + ad.placement); }));
        // The revenue is cut to four characters, two decimals here: 0.02 is written as "0.020000"
        // and kept as "0.02".
        subs_.push_back(events.revenuePaid.Subscribe([this](const AdInfo& ad) {
            Note("revenuePaid " + ad.networkName + " " + std::to_string(ad.revenue).substr(0, 4));
        }));
        subs_.push_back(
            events.rewardReceived.Subscribe([this](const AdInfo&, const AdReward&) { Note("reward"); }));
        subs_.push_back(
            events.hidden.Subscribe([this](const AdInfo& ad) { Note("hidden " + ad.placement); }));
    }

private:
    // Runs on whichever thread raised the event. The lock covers the flag alone; the journal needs
    // none, as it is written by tasks on the main thread and read there by the tests. The posted
    // task holds a plain pointer to the listener, which must therefore outlive the queued work.
    void Note(std::string what) {
        {
            std::lock_guard lock(mutex_);
            anyOnMainThread = anyOnMainThread || MainThread::IsMainThread();
        }
        MainThread::Post([this, what = std::move(what)] { onMain.push_back(what); });
    }
    std::mutex mutex_;
    // Declared after the mutex, so the subscriptions are destroyed while the mutex their callbacks
    // lock still exists.
    std::vector<engine::Subscription> subs_;
};

class AdsTest : public testing_support::EngineTest {
protected:
    // Until the worker has sent everything and the main thread has run it.
    void StepUntil(const std::vector<std::string>& journal, std::size_t count) {
        // Gives up after 2000 rounds of at least a millisecond each, so a lost callback cannot
        // hang the run. It does not report this itself; the caller's check on the journal fails
        // instead.
        for (int i = 0; i < 2000 && journal.size() < count; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(AdsTest, DoubleSendsARewardedShowFromAnotherThreadAndTheMainThreadSeesItInOrder) {
    FakeAds ads;
    ads.callbacksOnOtherThread = true;
    // Declared after the ads, so it is destroyed first and its subscriptions end while the events
    // still exist.
    AdListener listener(ads.rewarded);
    ads.Load(AdFormat::Rewarded, "rv-unit");
    StepUntil(listener.onMain, 1);
    ASSERT_TRUE(ads.IsReady(AdFormat::Rewarded, "rv-unit"));

    ads.Show(AdFormat::Rewarded, "rv-unit", "REWARDED_MAP_BALLOON");
    ads.Close(true);
    // Five counts the load from before plus the four lines of this show.
    StepUntil(listener.onMain, 5);
    EXPECT_EQ(listener.onMain, (std::vector<std::string>{"loaded rv-unit", "displayed REWARDED_MAP_BALLOON",
                                                         "revenuePaid FakeNetwork 0.02", "reward",
                                                         "hidden REWARDED_MAP_BALLOON"}));
    EXPECT_FALSE(listener.anyOnMainThread);
    EXPECT_FALSE(ads.IsReady(AdFormat::Rewarded, "rv-unit")) << "a shown ad is used up";
}

TEST_F(AdsTest, DoubleReportsNoFillAndShowingWithoutAnAd) {
    FakeAds ads;
    ads.fills = false;
    AdListener listener(ads.interstitial);
    ads.Load(AdFormat::Interstitial, "in-unit");
    ads.Show(AdFormat::Interstitial, "in-unit", "INTER_AFTER_COMPLETE_LEVEL");
    // Callbacks were not moved to another thread here, so one step runs both posted lines and no
    // waiting loop is needed.
    Step();
    EXPECT_EQ(listener.onMain, (std::vector<std::string>{"loadFailed in-unit no fill",
                                                         "displayFailed INTER_AFTER_COMPLETE_LEVEL"}));
    // The double's own journal records the calls made to it, including those that failed.
    EXPECT_EQ(ads.journal,
              (std::vector<std::string>{"Load interstitial in-unit",
                                        "Show interstitial in-unit INTER_AFTER_COMPLETE_LEVEL"}));
}

TEST_F(AdsTest, HouseAdCoversTheGameForItsSecondsThenRewardsAndHides) {
    auto ads = LocalAds::Create(3);
    std::vector<bool> covered;
    // The hook is called with true when the ad covers the game and with false when it goes.
    ads->SetAppNoticeHook([&](bool c) { covered.push_back(c); });
    AdListener listener(ads->rewarded);

    ads->Load(AdFormat::Rewarded, "rv-unit");
    EXPECT_FALSE(ads->IsReady(AdFormat::Rewarded, "rv-unit")) << "loads answer later, as a network does";
    Step();
    ASSERT_TRUE(ads->IsReady(AdFormat::Rewarded, "rv-unit"));

    ads->Show(AdFormat::Rewarded, "rv-unit", "REWARDED_SONG_UNLOCK");
    StepFrames(3);
    EXPECT_EQ(covered, std::vector<bool>{true});
    // Being last, this line shows that neither the reward nor the hiding has come after three
    // frames.
    EXPECT_EQ(listener.onMain.back(), "revenuePaid House 0.00");

    // Just past the 3 seconds given to Create, so the ad closes by itself.
    StepSeconds(3.1);
    EXPECT_EQ(covered, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener.onMain,
              (std::vector<std::string>{"loaded rv-unit", "displayed REWARDED_SONG_UNLOCK",
                                        "revenuePaid House 0.00", "reward", "hidden REWARDED_SONG_UNLOCK"}));
}

TEST_F(AdsTest, HouseAdPresenterDecidesWhenItClosesAndACloseCountsOnce) {
    auto ads = LocalAds::Create();
    std::function<void()> close;
    // The presenter keeps the close callback, so the ad stays up until the test calls it.
    ads->SetPresenter([&](const AdInfo&, std::function<void()> c) { close = std::move(c); });
    AdListener listener(ads->interstitial);
    ads->Load(AdFormat::Interstitial, "in-unit");
    Step();
    ads->Show(AdFormat::Interstitial, "in-unit", "INTER_AFTER_FAIL_LEVEL");
    // The first show has used up the loaded ad, so this one must fail without disturbing the ad on
    // screen.
    ads->Show(AdFormat::Interstitial, "in-unit", "INTER_AFTER_FAIL_LEVEL");
    // A long wait with no "hidden" line shows that a presented ad does not close on a timer.
    StepSeconds(30);
    ASSERT_TRUE(close);
    EXPECT_EQ(listener.onMain.back(), "displayFailed INTER_AFTER_FAIL_LEVEL") << "the second show has no ad";

    // The close may come from another thread. Joining at once makes sure it has finished before
    // the second close, which must have no effect.
    std::thread([&] { close(); }).join();
    close();
    Step();
    EXPECT_EQ(std::count(listener.onMain.begin(), listener.onMain.end(), "hidden INTER_AFTER_FAIL_LEVEL"), 1);
    EXPECT_EQ(std::count(listener.onMain.begin(), listener.onMain.end(), "reward"), 0)
        << "interstitials pay nothing";
}

}  // namespace
