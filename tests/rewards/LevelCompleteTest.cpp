// The level-complete popup and its prize wheel in the game as the program starts it.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "rewards/LevelCompletePopup.h"
#include "rewards/LevelCompleteWheel.h"
#include "rewards/StreakManager.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "wordgames/wordconnect/GameController.h"

namespace {

using Nilo::EconomyFunctionsLocal;
using Nilo::LevelCompleteWheel;
using Nilo::Enums::Currency;
using Nilo::Enums::MainGames;
using WordConnect::LevelCompletePopup;

// The balance is read afresh at each call, so the tests take one reading before a payment and
// compare it with another taken after.
int Balance(Currency c) {
    return EconomyFunctionsLocal::GetCurrency(c);
}

// std::fmod keeps the sign of its first argument, so a negative remainder is lifted by one turn:
// -3690 leaves -90, which becomes 270. The result lies from 0 up to 360.
float Wrapped(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// The helpers go through the running game's singletons, so each test calls game.StartToHub()
// first, and OpenWordLevel() before it opens a popup over the word game.
class LevelCompleteTest : public testing_support::RealGameTest {
protected:
    engine::GameObject* HubCanvas() { return Nilo::ReferenceHolder::Instance()->_MainCanvas->gameObject(); }

    // A wheel on the hub, shown (so laid out, spinning a second later).
    LevelCompleteWheel* ShowWheel() {
        // The layout and the winner are settled on activation, not on creation. The weights test
        // relies on this when it switches the same wheel off and on to get a new draw.
        engine::GameObject* go = engine::Instantiate(&LevelCompleteWheel::Build, HubCanvas());
        go->SetActive(true);
        return go->GetComponent<LevelCompleteWheel>();
    }
    // The angle is returned as it stands, without wrapping. It runs thousands of degrees below
    // zero during a spin, so callers pass it through Wrapped() when they need a position on the
    // disc.
    static float DiscAngle(const LevelCompleteWheel& wheel) {
        return wheel.toSpin->gameObject()->transform.localEulerZ;
    }
    // ASSERT macros return from the function they stand in, so this helper has to be void. A
    // failed step ends the helper at that point.
    void OpenWordLevel() {
        ASSERT_TRUE(game.TapText("School")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Words/WordPuzzles/Play"));
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Word");
    }
    // The popup as the word game opens it after finishing level `level` (its record already
    // counts the level as done).
    LevelCompletePopup* FinishWordLevel(int level) {
        // The record and the popup are given the same number, and the popup's button then offers
        // the one after it: level 12 leads to "Play level 13".
        Nilo::GameLevelController::SetLevel(MainGames::WordPuzzles, level);
        auto controller = WordConnect::GameController::Instance();
        return LevelCompletePopup::Open(controller->gameObject()->parent(), level, MainGames::WordPuzzles);
    }
    // The first wheel pays in either gold notes or clovers. Adding both balances makes the
    // difference equal to the prize whichever side wins.
    int FirstWheelTotal() { return Balance(Currency::GOLD_NOTES) + Balance(Currency::CLOVER); }
};

TEST_F(LevelCompleteTest, EachSpinLaysOutAPermutationPaysAtOnceAndStopsOnTheWinner) {
    game.StartToHub();
    // The seed is set before the wheel is shown because showing it already draws the layout and
    // the winner.
    engine::Random::InitState(7);
    LevelCompleteWheel* wheel = ShowWheel();
    std::set<int> segments;
    // The keys are segments of the disc and the values are indexes into prize. Eight distinct
    // segments of 45 degrees fill the whole turn.
    for (const auto& [segment, entry] : wheel->winningSegmentDictionary) segments.insert(segment);
    EXPECT_EQ(segments.size(), 8u);
    EXPECT_EQ(wheel->winningSegmentDictionary.size(), 8u);

    for (int spin = 0; spin < 2; ++spin) {
        // The winner is known before the disc moves. It is copied here because the free spin later
        // turns the wheel into the bonus wheel, whose prizes differ; the second pass reads those.
        const auto won = wheel->prize[wheel->winIndex];
        const int before = Balance(won.currency);
        if (spin == 1)
            wheel->Spin();  // the bonus spin, from an angle far beyond one turn
        else
            game.StepSeconds(1.05);  // the free spin a second after showing
        // This is checked before the disc has come to rest, so a payment made only at the stop
        // would fail here.
        EXPECT_EQ(Balance(won.currency), before + won.quantity) << "paid as the spin starts";
        const float start = DiscAngle(*wheel);
        float lowest = start;
        // Every frame is sampled and the lowest angle kept, so the check below sees how far the
        // disc went and not just where it ended.
        for (int f = 0; f < 130; ++f) {
            game.Step();
            lowest = std::min(lowest, DiscAngle(*wheel));
        }
        // The disc turns towards lower angles, and ten turns are 3600 degrees. From a start of 90
        // it has to pass below -3510.
        EXPECT_LT(lowest, Wrapped(start) - 3600) << "more than ten turns";
        // The small offset is added before wrapping so that a stop a hair below zero still counts
        // as segment 0: -0.005 becomes 0.005 and not 359.995. Segment 3 is expected at 135.
        EXPECT_NEAR(Wrapped(DiscAngle(*wheel) + 0.01f), 45.0f * wheel->winSegment, 0.1f);
        // The place where the disc stopped must hold the same prize that was paid, so the layout,
        // the angle and the payment agree.
        EXPECT_EQ(wheel->winningSegmentDictionary.at(wheel->winSegment), wheel->winIndex);
        game.StepSeconds(2.6);  // the free spin turns it into the bonus wheel
        EXPECT_TRUE(wheel->bonusWheel);
    }
}

TEST_F(LevelCompleteTest, TheFirstWheelAlternatesSidesAndWinsByItsWeights) {
    game.StartToHub();
    engine::Random::InitState(3);
    LevelCompleteWheel* wheel = ShowWheel();
    int counts[3] = {0, 0, 0};  // 30, 45, 60
    // The side of the first showing is the starting point. The loop then expects the opposite side
    // on its first run and a change on each run after it.
    bool gold = wheel->prize[wheel->winIndex].currency == Currency::GOLD_NOTES;
    const int runs = 3000;
    for (int i = 0; i < runs; ++i) {
        // Each switch off and on is a new showing with a new draw. No frame is stepped inside the
        // loop, so thousands of draws are made without waiting for a spin.
        wheel->gameObject()->SetActive(false);
        wheel->gameObject()->SetActive(true);
        const auto won = wheel->prize[wheel->winIndex];
        EXPECT_EQ(won.currency == Currency::GOLD_NOTES, !gold) << "run " << i;
        gold = !gold;
        // A quantity that is neither 30 nor 45 is counted in the last slot, so the three counts
        // add up to the number of runs.
        counts[won.quantity == 30 ? 0 : won.quantity == 45 ? 1 : 2]++;
    }
    // Of 3000 runs about 1800, 900 and 300 are expected. The margin of 0.04 lets the first count
    // lie between 1680 and 1920, well beyond the usual scatter of that many draws.
    EXPECT_NEAR(counts[0] / double(runs), 0.6, 0.04);
    EXPECT_NEAR(counts[1] / double(runs), 0.3, 0.04);
    EXPECT_NEAR(counts[2] / double(runs), 0.1, 0.03);
}

TEST_F(LevelCompleteTest, TheBonusWheelOffersPencilsUntilOneIsHeld) {
    game.StartToHub();
    // The pencils are set to zero before the bonus wheel is made up, because its prizes depend on
    // the balance at that moment.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::PENCIL, 0, false);
    LevelCompleteWheel* wheel = ShowWheel();
    // Calling this directly gives the bonus wheel without a spin. The 0.6 seconds stepped next are
    // shorter than the second that passes before the free spin.
    wheel->UpdateWheel(false);
    game.StepSeconds(0.6);
    ASSERT_TRUE(wheel->bonusWheel);
    EXPECT_EQ(wheel->prize[2].currency, Currency::PENCIL);
    EXPECT_EQ(wheel->prize[6].currency, Currency::PENCIL);
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::PENCIL, 1, false);
    // A wheel that is already the bonus wheel is made up again from the present balance, so a
    // single pencil is enough to swap both pencil entries for paintbrushes.
    wheel->UpdateWheel(false);
    game.StepSeconds(0.6);
    EXPECT_EQ(wheel->prize[2].currency, Currency::PAINTBRUSH);
    EXPECT_EQ(wheel->prize[6].currency, Currency::PAINTBRUSH);
}

TEST_F(LevelCompleteTest, TheFreeSpinPaysOnDiskAndNextStartsTheNextLevel) {
    game.StartToHub();
    OpenWordLevel();
    // This is read before the popup opens, since the free spin pays without any tap.
    const int before = FirstWheelTotal();
    ASSERT_TRUE(FinishWordLevel(12));
    // At this early moment the title is already up but the next button is not, as it has to wait
    // for the wheel.
    game.StepSeconds(0.6);
    EXPECT_TRUE(game.SeesText("Level 12 complete!")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Play level 13"));
    game.StepSeconds(3 + 1);  // the bar beside a running streak, then the wheel and its free spin
    // The amount is taken while the disc may still be turning, and the rest of the test holds the
    // counters and the stored profile to it.
    const int paid = FirstWheelTotal() - before;
    EXPECT_TRUE(paid == 30 || paid == 45 || paid == 60) << paid;
    game.StepSeconds(4.5);
    ASSERT_TRUE(game.SeesText("Play level 13")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Bonus spin"));
    // The prize has flown into the popup's counters.
    EXPECT_TRUE(game.SeesText(std::to_string(Balance(Currency::GOLD_NOTES)))) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText(std::to_string(Balance(Currency::CLOVER)))) << game.VisibleTextList();
    EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "level_complete.png"));

    // Next starts the level after the one on screen.
    auto controller = WordConnect::GameController::Instance();
    // The level on screen is read from the controller and not assumed to be 12, because the helper
    // gave that number to the record and the popup only.
    ASSERT_TRUE(controller && controller->CurrentActiveLevel);
    const int onScreen = controller->CurrentActiveLevel->levelData->GameLevelNumber;
    ASSERT_TRUE(game.TapText("Play level 13"));
    game.StepSeconds(0.5);
    // The holder's reference must read as empty once the player has moved on; the same controller
    // then carries the next level.
    EXPECT_FALSE(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj);
    ASSERT_TRUE(controller->CurrentActiveLevel);
    EXPECT_EQ(controller->CurrentActiveLevel->levelData->GameLevelNumber, onScreen + 1);
    // The window is closed before the profile is read from disk, so the check covers what remains
    // after the game has ended.
    game.CloseWindow();
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    const auto& economy = (*profile)["_PlayerEconomy"];
    // A currency missing from the record counts as 0. With 40 held before and a prize of 45, the
    // two stored amounts must add up to 85.
    EXPECT_EQ(engine::Json::GetInt(economy, "GOLD_NOTES", 0) + engine::Json::GetInt(economy, "CLOVER", 0),
              before + paid);
}

TEST_F(LevelCompleteTest, LeavingDuringTheFreeSpinKeepsItsPrize) {
    game.StartToHub();
    OpenWordLevel();
    const int before = FirstWheelTotal();
    ASSERT_TRUE(FinishWordLevel(3));
    // By now the spin has started and so has paid, but the prize has not yet flown into the
    // popup's counters.
    game.StepSeconds(4.5);  // mid-spin
    engine::Destroy(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj.get());
    // The game runs on after the popup is gone, so that anything still pending gets its chance to
    // disturb the balance before it is read.
    game.StepSeconds(3);
    const int paid = FirstWheelTotal() - before;
    EXPECT_TRUE(paid == 30 || paid == 45 || paid == 60) << paid;
}

TEST_F(LevelCompleteTest, WithoutAnAdTheBonusSpinChangesNothing) {
    game.StartToHub();
    OpenWordLevel();
    ASSERT_TRUE(FinishWordLevel(4));
    // This outlasts the free spin. Its payment is already in the balances read next, and any later
    // change could only come from the bonus spin.
    game.StepSeconds(8.5);
    const int gold = Balance(Currency::GOLD_NOTES), clover = Balance(Currency::CLOVER);
    ASSERT_TRUE(game.TapText("Bonus spin")) << game.VisibleTextList();
    game.StepSeconds(1.2);
    // With no ad units set up for this game, the tap is answered by a message, and the balances
    // must stay as they were.
    EXPECT_TRUE(game.SeesText("No videos right now")) << game.VisibleTextList();
    EXPECT_EQ(Balance(Currency::GOLD_NOTES), gold);
    EXPECT_EQ(Balance(Currency::CLOVER), clover);
}

TEST_F(LevelCompleteTest, AWatchedAdSpinsTheBonusWheelAndNextMovesToTheMiddle) {
    // The ad unit ids are written before the game starts, so they are in place when it comes up.
    // This is what sets this test apart from the one without an ad.
    std::ofstream(game.DataFile("services.json"))
        << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
    game.StartToHub();
    OpenWordLevel();
    auto* popup = FinishWordLevel(5);
    ASSERT_TRUE(popup);
    game.StepSeconds(8.5);
    ASSERT_TRUE(popup->_WheelScript && popup->_WheelScript->bonusWheel);
    // The bonus winner is already drawn when the button appears, so the expected payment can be
    // noted before the tap.
    const auto won = popup->_WheelScript->prize[popup->_WheelScript->winIndex];
    const int before = Balance(won.currency);
    ASSERT_TRUE(game.TapText("Bonus spin")) << game.VisibleTextList();
    // The ad takes time of its own before the wheel spins, so the test waits for the payment, up
    // to 15 seconds, instead of stepping a fixed time.
    EXPECT_TRUE(game.StepUntil([&] { return Balance(won.currency) == before + won.quantity; }, 15));
    game.StepSeconds(1);
    EXPECT_FALSE(game.SeesText("Bonus spin"));
    // Once the bonus button is gone the next button stands alone, and an anchored x of 0 puts it
    // in the middle.
    EXPECT_EQ(popup->nextLevelButton->GetComponent<engine::RectTransform>()->anchoredPosition().x, 0);
}

TEST_F(LevelCompleteTest, NextAfterTheLastLevelSaysCheckBackLaterAndBackLeavesForTheGames) {
    game.StartToHub();
    OpenWordLevel();
    const int last = Nilo::GameLevelController::GetMaxLevel(MainGames::WordPuzzles);
    ASSERT_TRUE(FinishWordLevel(last));
    game.StepSeconds(8.5);
    // The button names the following number even when there is no such level: a last level of 100
    // gives "Play level 101". Only the tap brings the message and leaves the word game.
    ASSERT_TRUE(game.TapText("Play level " + std::to_string(last + 1))) << game.VisibleTextList();
    game.StepSeconds(2);
    EXPECT_TRUE(game.SeesText("Check back later")) << game.VisibleTextList();
    EXPECT_NE(game.ActiveScene(), "Word");
}

TEST_F(LevelCompleteTest, APopupOpenedWhileTheGameIsPausedStillOffersItsButtons) {
    game.StartToHub();
    OpenWordLevel();
    // The scale is already 0 when the popup opens, so the same 8.5 seconds as in the other tests
    // must bring up its buttons although scaled time stands still at that moment.
    engine::Time::SetTimeScale(0);
    ASSERT_TRUE(FinishWordLevel(6));
    game.StepSeconds(8.5);
    EXPECT_TRUE(game.SeesText("Play level 7")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 7"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj);
}

TEST_F(LevelCompleteTest, AWonStreakComesBeforeTheWheelAndItsClaimLetsTheWheelIn) {
    game.StartToHub();
    OpenWordLevel();
    // Five such days make a streak that can be claimed. They are counted before the popup opens,
    // because it decides then whether the claim comes first.
    for (int day = 0; day < 5; ++day)
        Nilo::App::m_PlayerProfile->_GameTracker.IncrementStat(Nilo::StatType::DaysWithTenWins);
    auto* popup = FinishWordLevel(8);
    ASSERT_TRUE(popup);
    game.StepSeconds(3.3);
    EXPECT_TRUE(game.SeesText("Claim")) << game.VisibleTextList();
    // With these the popup has been open for 9.3 seconds, longer than the 8.5 after which a popup
    // without a claim has finished its free spin. The wheel is therefore held back and not merely
    // late.
    game.StepSeconds(6);
    EXPECT_FALSE(popup->_Wheel->activeSelf()) << "the wheel waits for the claim";
    ASSERT_TRUE(game.TapText("Claim"));
    game.StepSeconds(1.5);
    EXPECT_TRUE(popup->_Wheel->activeSelf());
    // Claiming uses the streak up, so the next popup would not offer it again.
    EXPECT_FALSE(Nilo::StreakManager::IsStreakAvailable());
    game.StepSeconds(5.5);
    EXPECT_TRUE(game.SeesText("Play level 9")) << game.VisibleTextList();
}

TEST_F(LevelCompleteTest, AReadyLuckyBoxIsOfferedFirstAndOpeningItBringsTheBonusWheel) {
    game.StartToHub();
    OpenWordLevel();
    auto& box = Nilo::App::m_PlayerProfile->_LuckyBox;
    // A count equal to the cadence means a box is ready. It is set before the popup opens, which
    // then offers the box in place of the next level.
    box.Count = box.Cadence();
    auto* popup = FinishWordLevel(9);
    game.StepSeconds(8.5);
    EXPECT_TRUE(game.SeesText("Open lucky box")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Play level 10"));
    EXPECT_FALSE(popup->_WheelScript->bonusWheel) << "the free spin keeps the first wheel";
    // Over the hub (the tea shop's road) the box opens in place, and the popup's continuation
    // turns the wheel and offers the next level.
    popup->OnLuckyBoxOpening();
    // The wheel needs this time to change into the bonus wheel and the two buttons to appear.
    game.StepSeconds(2.6);
    EXPECT_TRUE(popup->_WheelScript->bonusWheel);
    EXPECT_TRUE(game.SeesText("Play level 10")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Bonus spin"));
}

// The bar tells how far the box is, and a ready box is opened from the popup: the player is taken
// to the map, the capsule machine comes up there, the box is empty, and on disk it is opened.
TEST_F(LevelCompleteTest, TheLuckyBoxBarFillsAndItsReadyBoxOpensTheCapsuleMachineOnTheMap) {
    game.StartToHub();
    OpenWordLevel();
    auto& box = Nilo::App::m_PlayerProfile->_LuckyBox;
    // The popup shows the count as it finds it and FinishWordLevel() does not raise it. With a
    // cadence of five, 5 - 3 leaves the two games in the text.
    box.Count = 3;  // this win's count: two games still to go
    FinishWordLevel(9);
    game.StepSeconds(1.5);
    EXPECT_TRUE(game.SeesText("2 more games to the next gift")) << game.VisibleTextList();
    game.Shot("level_complete_lucky_box_bar");
    // Three games of five: the fill runs three fifths of the bar.
    auto* popupObject = Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj.get();
    ASSERT_TRUE(popupObject);
    auto* slider = popupObject->Find("Frame/Gacha/Bar/Slider");
    ASSERT_TRUE(slider);
    // Both widths are measured in world units, so the canvas scale drops out of their ratio.
    const float whole = engine::RectTransform::Of(slider)->WorldRect().width;
    const float filled = engine::RectTransform::Of(slider->Find("Fill"))->WorldRect().width;
    EXPECT_NEAR(filled / whole, 0.6f, 0.02f);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 10"); }, 10)) << game.VisibleTextList();
    game.StepSeconds(1);
    game.Shot("level_complete_bar_beside_bonus_wheel");
    // The bonus wheel, larger than the first, leaves the bar and its line clear.
    auto* disc = Nilo::ReferenceHolder::Instance()
                     ->_LevelCompletePopupObj->GetComponent<LevelCompletePopup>()
                     ->_WheelScript->toSpin.get();
    const engine::Vec2 centre = disc->WorldCenter();
    const auto corners = disc->GetWorldCorners();
    // The corners turn with the disc, but their distance from the centre does not change. For a
    // square it is half the diagonal, so dividing by the root of two gives half the side: a side
    // of 200 has corners 141.4 away and a radius of 100.
    const float radius = std::hypot(corners[0].x - centre.x, corners[0].y - centre.y) / std::sqrt(2.0f);
    for (const char* part : {"Frame/Gacha/Bar", "Frame/Gacha/NextGift"}) {
        const engine::Rect r = engine::RectTransform::Of(popupObject->Find(part))->WorldRect();
        // Clamping the centre to the rectangle gives the rectangle's nearest point. With the
        // centre at x 50 and a part from 80 to 180 it is 80; a centre inside the part would give
        // distance 0 and fail.
        const float nearX = std::clamp(centre.x, r.x, r.x + r.width);
        const float nearY = std::clamp(centre.y, r.y, r.y + r.height);
        EXPECT_GE(std::hypot(nearX - centre.x, nearY - centre.y), radius) << part;
    }
    // The first popup is left by its own button before the second is opened, so the holder refers
    // to one popup at a time.
    ASSERT_TRUE(game.TapText("Play level 10"));
    game.StepSeconds(1);

    box.Count = box.Cadence();
    // The count is copied before the opening because box refers to the live profile and changes
    // with it.
    const int opened = box.Opened;
    FinishWordLevel(10);
    game.StepSeconds(1.5);
    EXPECT_TRUE(game.SeesText("Your gift is ready!")) << game.VisibleTextList();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Open lucky box"); }, 10))
        << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Open lucky box"));
    // The box is opened on the map, so the change of scene has to be over before the machine is
    // looked for.
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Map"; }, 5));
    game.StepSeconds(1.5);
    EXPECT_EQ(box.Count, 0);
    EXPECT_EQ(box.Opened, opened + 1);
    auto* machine = testing_support::UiDriver::Find("HubCanvas/Gachapon");
    ASSERT_TRUE(machine && machine->activeInHierarchy()) << "no capsule machine";
    EXPECT_TRUE(game.SeesText("Spin")) << game.VisibleTextList();
    EXPECT_FALSE(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj);
    game.Shot("level_complete_lucky_box_opened");
    game.CloseWindow();
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    // The default of -1 tells a missing entry from a stored 0, which is the value expected here.
    EXPECT_EQ(engine::Json::GetInt((*profile)["LuckyBox"], "Count", -1), 0);
    EXPECT_EQ(engine::Json::GetInt((*profile)["LuckyBox"], "Opened", -1), opened + 1);
}

TEST_F(LevelCompleteTest, TheTileGamesPopupHasNoBackAndItsNextGoesHome) {
    game.StartToHub();
    OpenWordLevel();
    auto controller = WordConnect::GameController::Instance();
    // This popup takes no level number. The word scene serves only to supply the parent it is
    // opened under.
    auto* popup = LevelCompletePopup::OpenTileMatch(controller->gameObject()->parent());
    ASSERT_TRUE(popup);
    game.StepSeconds(0.6);
    EXPECT_TRUE(game.SeesText("Tile Match")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Nice score!"));
    EXPECT_FALSE(popup->_Back->gameObject()->activeSelf());
    game.StepSeconds(8);
    // The next button carries the text "Home" here and leads to the game selector on the map
    // instead of another level.
    ASSERT_TRUE(game.TapText("Home")) << game.VisibleTextList();
    game.StepSeconds(2);
    EXPECT_EQ(game.ActiveScene(), "Map");
    EXPECT_TRUE(testing_support::UiDriver::Find("HubCanvas/Screens/GameSelector")->activeInHierarchy());
}

TEST_F(LevelCompleteTest, BackLeavesForTheGameSelector) {
    game.StartToHub();
    OpenWordLevel();
    auto* popup = FinishWordLevel(10);
    game.StepSeconds(1);
    // Back is tapped by its path one second after opening, so leaving must work before the wheel
    // and the other buttons have had their turn.
    ASSERT_TRUE(game.ui().Tap(popup->_Back->gameObject()->Path()));
    game.StepSeconds(2);
    EXPECT_EQ(game.ActiveScene(), "Map");
    EXPECT_TRUE(testing_support::UiDriver::Find("HubCanvas/Screens/GameSelector")->activeInHierarchy());
    EXPECT_FALSE(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj);
}

}  // namespace
