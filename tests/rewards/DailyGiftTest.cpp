// The daily-gift calendar and its midnight clock in the game as the program starts it.
#include <string>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/system/DateTime.h"
#include "platform/system/Json.h"
#include "platform/system/TimeSpan.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/DailyGift.h"
#include "rewards/DailyTimer.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Nilo::DailyTimer;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;

class DailyGiftTest : public testing_support::RealGameTest {
protected:
    // The fake clock is set before the game starts, so the first midnight is worked out from this
    // date. At 10:00 UTC it is 14 hours away, which the countdown test relies on. The subscription
    // comes after the start, so `midnights` counts the resets that happen during the test itself.
    void SetUp() override {
        clock = &game.UseFakeClock();
        clock->SetUtcNow(DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc));
        game.StartToHub();
        resets = DailyTimer::OnMidnightReset.Subscribe([this] { ++midnights; });
    }
    Nilo::PlayerProfile& profile() { return *Nilo::App::m_PlayerProfile; }
    // Moves the clock only. The rollover happens when the daily timer is next asked or the game is
    // stepped.
    void NextDay() { clock->Advance(TimeSpan::FromDays(1)); }
    // Days count from 0 to 6, and -1 means none yet. A gift waits when `offered` is ahead of
    // `claimed`; equal values mean that day is done. The values go straight into the profile, with
    // no clamping and no event to the widgets.
    void Calendar(int offered, int claimed) {
        profile()._DailyGiftIndex = offered;
        profile()._DailyGiftClaimed = claimed;
    }
    // A path that finds nothing counts as not shown, the same as a hidden object.
    bool Shown(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    engine::FakeClock* clock = nullptr;
    int midnights = 0;
    engine::Subscription resets;
};

TEST_F(DailyGiftTest, RolloversOfferTheNextDayOnlyOnceAMidnightHasPassed) {
    // A new player waits for the first midnight.
    EXPECT_FALSE(DailyTimer::CheckIfPassedMidnight());
    EXPECT_EQ(profile()._DailyGiftIndex, -1);
    NextDay();
    // Switched off by hand, so that finding it available afterwards proves the rollover restored
    // it.
    profile()._OrdinaryBox.Available = false;
    EXPECT_TRUE(DailyTimer::CheckIfPassedMidnight());
    EXPECT_EQ(profile()._DailyGiftIndex, 0);
    EXPECT_TRUE(profile()._OrdinaryBox.Available);
    EXPECT_EQ(midnights, 1);
    EXPECT_FALSE(DailyTimer::CheckIfPassedMidnight()) << "one rollover per midnight";
    EXPECT_EQ(midnights, 1);

    struct Case {
        int offered, claimed, daysAway, expectOffered;
    };
    // Claimed day 1 moves on to 2 even after three days away, one step and not three. Day 6 is the
    // last, so it stays at 6. Day 3 with 2 claimed is still waiting, so it is kept instead of
    // being skipped.
    for (const Case& c : {Case{1, 1, 3, 2}, Case{6, 6, 1, 6}, Case{3, 2, 2, 3}}) {
        Calendar(c.offered, c.claimed);
        // The midnights pass without a check in between, as they do while the game is closed, and
        // a single check then has to deal with them together.
        for (int d = 0; d < c.daysAway; ++d) NextDay();
        DailyTimer::CheckIfPassedMidnight();
        EXPECT_EQ(profile()._DailyGiftIndex, c.expectOffered) << c.offered << "/" << c.claimed;
    }
}

TEST_F(DailyGiftTest, AClockTurnedBackAndForwardAgainGrantsNothing) {
    NextDay();
    DailyTimer::CheckIfPassedMidnight();
    // Day 0 is marked as claimed, so a rollover granted by mistake would show at once by moving
    // the offer to 1.
    Calendar(0, 0);
    const int before = midnights;
    // The clock goes from 5 January to 2 January and back to the 5th. The midnight before the 5th
    // was already counted and must not count again.
    clock->Advance(TimeSpan::FromDays(-3));  // back over the passed midnight
    EXPECT_FALSE(DailyTimer::CheckIfPassedMidnight());
    clock->Advance(TimeSpan::FromDays(3));  // and forward to where it was
    EXPECT_FALSE(DailyTimer::CheckIfPassedMidnight());
    EXPECT_EQ(profile()._DailyGiftIndex, 0);
    EXPECT_EQ(midnights, before);
}

TEST_F(DailyGiftTest, ACountdownAcrossMidnightRollsOverAndCountsToTheNext) {
    clock->SetUtcNow(DateTime(2027, 1, 4, 23, 59, 58, 0, engine::DateTimeKind::Utc));
    EXPECT_EQ(DailyTimer::FormatDurationAsHoursMinutesSeconds(DailyTimer::TimeRemainingUntilMidnight()),
              "00:00:02");
    // Three seconds from 23:59:58 lead to 00:00:01, which leaves 23:59:59 until the next midnight.
    clock->Advance(TimeSpan::FromSeconds(3));
    EXPECT_EQ(DailyTimer::FormatDurationAsHoursMinutesSeconds(DailyTimer::TimeRemainingUntilMidnight()),
              "23:59:59");
    // No step and no direct check came in between, so asking for the remaining time is itself
    // enough to carry out the rollover.
    EXPECT_EQ(midnights, 1);
    // Hours don't wrap at 24: 25.5 hours stay 25 hours and 30 minutes.
    EXPECT_EQ(DailyTimer::FormatDurationAsHoursMinutes(TimeSpan::FromHours(25.5)), "25hrs 30mins");
}

TEST_F(DailyGiftTest, EachDaysClaimPaysItsGiftAndIsSaved) {
    struct Case {
        int day;
        Currency currency;
        int gain;
    };
    // Day 1 appears twice because it pays two currencies, and each pass checks one of them. Day 2
    // gives a song instead of a currency and has its own test below.
    for (const Case& c :
         {Case{0, Currency::TICKETS, 1}, Case{1, Currency::GOLD_NOTES, 150}, Case{1, Currency::CLOVER, 150},
          Case{3, Currency::PAINTBRUSH, 1}, Case{4, Currency::CLOVER, 100}, Case{5, Currency::CLOVER, 25},
          Case{6, Currency::TICKETS, 10}}) {
        // The day before counts as claimed, so exactly this day is waiting. For day 0 that gives
        // -1, nothing claimed yet.
        Calendar(c.day, c.day - 1);
        // Compared as a difference, because earlier passes have already paid into the same
        // balances.
        const int before = EconomyFunctionsLocal::GetCurrency(c.currency);
        Nilo::DailyGiftBox::OpenCalendar();
        game.StepSeconds(1.2);
        ASSERT_TRUE(game.TapText("Claim")) << "day " << c.day + 1 << ": " << game.VisibleTextList();
        game.StepSeconds(0.2);
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(c.currency), before + c.gain) << "day " << c.day + 1;
        EXPECT_EQ(profile()._DailyGiftClaimed, c.day);
        EXPECT_FALSE(game.SeesText("Claim"));
        game.StepSeconds(1);
        // Read while the game is still running, so the claim has to be saved by itself and not by
        // closing the window.
        auto stored = testing_support::StoredProfile(game);
        ASSERT_TRUE(stored);
        // The fallback of -9 is no calendar value, so a missing key can't be mistaken for a stored
        // day.
        EXPECT_EQ(engine::Json::GetInt(*stored, "_DailyGiftClaimed", -9), c.day);
        // The close button is tried first, and a visible "Close" text serves if that tap isn't
        // taken.
        ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/DailyGift/Frame/Close") || game.TapText("Close"))
            << game.VisibleTextList();
        // Gives the calendar time to go before the next pass opens it again.
        game.StepSeconds(1.5);
    }
}

TEST_F(DailyGiftTest, AGiftClaimedFromTheHubWidgetShowsOnTheTopBarsCounters) {
    // The first two days' gifts: a ticket, then gold notes and clovers.
    testing_support::RealGame::SkipMapPresentations();
    const std::string bar = "HubCanvas/Main/Safe/Currencies/";
    const int tickets = EconomyFunctionsLocal::GetCurrency(Currency::TICKETS);
    for (int day = 0; day < 2; ++day) {
        SCOPED_TRACE(day + 1);
        // The first midnight offers day 0. The second offers day 1, because day 0 has been claimed
        // by then.
        NextDay();
        game.StepSeconds(0.5);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/DailyGiftBox/Claim")) << game.VisibleTextList();
        game.StepSeconds(1.2);
        ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
        game.StepSeconds(2);
        ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/DailyGift/Frame/Close")) << game.VisibleTextList();
        game.StepSeconds(2);
        if (day == 0) game.Shot("daily-gift-claimed-top-bar");
        // All three counters are compared after each claim, including those the gift didn't touch.
        // The expected text goes through Amount, so a shortened number on the bar is compared in
        // the same form.
        for (const auto& [counter, currency] :
             {std::pair{"Tickets", Currency::TICKETS}, std::pair{"GoldNotes", Currency::GOLD_NOTES},
              std::pair{"Clovers", Currency::CLOVER}})
            EXPECT_EQ(testing_support::UiDriver::ReadText(bar + counter + "/Amount"),
                      EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(currency)))
                << counter;
    }
    // Two claims add one ticket in all, since the second day pays in notes and clovers.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::TICKETS), tickets + 1);
}

TEST_F(DailyGiftTest, TheSongDayGrantsItsSong) {
    Calendar(2, 1);
    Nilo::DailyGiftBox::OpenCalendar();
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    game.StepSeconds(0.5);
    const auto& owned = profile()._SongsOwned;
    EXPECT_NE(std::find(owned.begin(), owned.end(), "16b092cf-e2ba-4fc6-bf22-f5fc8b15db57"), owned.end());
    EXPECT_EQ(profile()._DailyGiftClaimed, 2);
}

TEST_F(DailyGiftTest, TheSongDayClaimedFromTheHubWidgetLeavesTheMapFreeAfterItsSongPopup) {
    testing_support::RealGame::SkipMapPresentations();
    // With day 1 offered and claimed, the next midnight moves the offer to day 2.
    Calendar(1, 1);
    NextDay();  // the song day waits
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/DailyGiftBox/Claim")) << game.VisibleTextList();
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    EXPECT_TRUE(game.StepUntil([&] { return game.SeesText("New Song!"); }, 2)) << game.VisibleTextList();
    // Nothing is tapped in this time, so the song popup and the calendar behind it have to leave
    // on their own.
    game.StepSeconds(6);
    game.Shot("daily-gift-song-day-after");
    EXPECT_FALSE(Shown("PopupCanvas/PopupParent/DailyGift")) << "the calendar's dim stays over the map";
    // The map takes taps again: the shop opens from its button.
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Shop"));
    // A calendar still lying over the map would catch the tap, and the shop would not open.
    game.StepSeconds(1);
    EXPECT_TRUE(Shown("HubCanvas/Screens/Shop")) << game.VisibleTextList();
}

TEST_F(DailyGiftTest, TheDaysPencilOpensTheLibraryAtTheNextTapWithoutLeavingTheMap) {
    testing_support::RealGame::SkipMapPresentations();
    profile()._LibraryTut = false;  // the library was never presented
    Calendar(2, 2);
    NextDay();  // the pencil and paintbrush day waits
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/DailyGiftBox/Claim")) << game.VisibleTextList();
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    game.StepSeconds(2);
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/DailyGift/Frame/Close"));
    game.StepSeconds(2);
    // The checks below make sense only with a pencil in hand, so the test stops here if the gift
    // didn't pay one.
    ASSERT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 1);
    constexpr const char* kLibrary = "Map/MapCanvas/Library/Building";
    // The library may lie outside the view, so the map is dragged until the building can be
    // tapped. Four drags are the limit; after that the tap below fails and lists the visible text.
    for (int drag = 0; drag < 4 && !game.ui().IsTappable(kLibrary); ++drag) {
        game.Drag({900, 200}, {500, 500}, 10);
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(game.ui().Tap(kLibrary)) << game.VisibleTextList();
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.SeesText("You need a pencil to draw in the storybooks. Win games to find one!"))
        << "the player holds one";
    // The library's presentation, then its storybooks.
    ASSERT_TRUE(game.StepUntil(
        [&] {
            return game.SeesText(
                "The library is open! Draw and paint the pages of the storybooks with your "
                "pencils and paintbrushes.");
        },
        5))
        << game.VisibleTextList();
    game.Shot("library-unlocked-on-the-map");
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.TapText("Library")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_TRUE(Shown("HubCanvas/Screens/Collections")) << game.VisibleTextList();
}

TEST_F(DailyGiftTest, AStoredDayOutsideTheWeekIsKeptInside) {
    Calendar(11, 20);
    // Asking whether a gift waits is enough to bring both stored values into the week: 11 and 20
    // become 6 and 6. Equal values mean nothing is waiting.
    EXPECT_FALSE(DailyTimer::GiftWaiting());
    EXPECT_EQ(profile()._DailyGiftIndex, 6);
    EXPECT_EQ(profile()._DailyGiftClaimed, 6);
    Calendar(-7, 3);
    DailyTimer::ClampCalendar();
    EXPECT_EQ(profile()._DailyGiftIndex, -1);
    // The 3 lies within the week but is ahead of the offer, so it is lowered to the offered -1. A
    // day can't be claimed before it is offered.
    EXPECT_EQ(profile()._DailyGiftClaimed, -1);
}

TEST_F(DailyGiftTest, TheHubWidgetCountsDownToTheFirstGiftThenOffersIt) {
    game.StepSeconds(0.2);
    // From 10:00 to midnight is 14 hours. Both texts are accepted, because the short step before
    // may already have taken the countdown below the full hour.
    EXPECT_TRUE(game.SeesText("First gift in 14:00:00") || game.SeesText("First gift in 13:59:59"))
        << game.VisibleTextList();
    NextDay();
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("Your gift is ready!")) << game.VisibleTextList();
    Calendar(6, 6);
    // Calendar changes the profile without telling anyone, so the widget has to be notified before
    // it can react.
    Nilo::DailyGiftBox::DailyGiftUpdate.Raise();
    game.Step();
    // With the last day claimed no gift is left to count down to, so the widget disappears from
    // the hub.
    EXPECT_FALSE(Shown("HubCanvas/Main/Safe/DailyGiftBox"));
}

}  // namespace
