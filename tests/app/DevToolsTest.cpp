// The developer tools: only a run started with --dev-tools has them.
#include <cmath>
#include <string>

#include "app/AccountConflictManagerStressTest.h"
#include "app/App.h"
#include "app/DebugOnly.h"
#include "app/DevObject.h"
#include "app/DevTools.h"
#include "app/GameTest.h"
#include "app/Logs.h"
#include "app/StressTest.h"
#include "app/legtest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/DateTime.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using testing_support::RealGame;
using testing_support::UiDriver;

constexpr const char* kTools = "DeveloperTools";
constexpr const char* kGameTest = "DeveloperTools/GameTestScreen";

// An object that doesn't exist counts as not showing, and so does an active one under an inactive
// parent.
bool Showing(const std::string& path) {
    auto* object = UiDriver::Find(path);
    return object && object->activeInHierarchy();
}

// Gives null when nothing is at the path. Callers that dereference the result directly rely on the
// object being there.
engine::RectTransform* RectAt(const std::string& path) {
    auto* object = UiDriver::Find(path);
    return object ? engine::RectTransform::Of(object) : nullptr;
}

class DevToolsTest : public testing_support::RealGameTest {
protected:
    // Down one frame, up the next.
    void Press(engine::KeyCode key) {
        // Down and up each get a frame of their own, so one press always costs two frames. Cases
        // that count work per frame depend on this, and the release lets the next press of the
        // same key register as a new one.
        game.host().Key(key, true);
        game.Step();
        game.host().Key(key, false);
        game.Step();
    }
    void PressS() { Press(engine::KeyCode::S); }
};

TEST_F(DevToolsTest, APlayersRunHasNoToolsAndKeySDoesNothing) {
    game.StartToHub();
    EXPECT_FALSE(game.log().Contains("developer tools on"));
    EXPECT_EQ(engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>(true), nullptr);
    EXPECT_FALSE(game.SeesText("DEVELOPER TOOLS"));
    PressS();
    Press(engine::KeyCode::Space);
    // Gives a wrongly started tool time to reach its log lines; checking straight after the key
    // press could miss a slow merge.
    game.StepSeconds(3);
    EXPECT_FALSE(game.log().Contains("Profile comparison completed."));
    EXPECT_FALSE(game.log().Contains("Stress test completed."));
    EXPECT_FALSE(game.log().Contains("Attempt 1: Prize obtained successfully"));
    EXPECT_EQ(engine::FindObjectOfType<Nilo::StressTest>(true), nullptr);
    EXPECT_EQ(UiDriver::Find(kTools), nullptr);
}

TEST_F(DevToolsTest, WithTheOptionKeySRunsTheMergeStressTestOnThisRunsFolders) {
    game.UseDevTools();
    game.StartToHub();
    EXPECT_TRUE(game.log().Contains("developer tools on"));
    EXPECT_TRUE(game.SeesText("DEVELOPER TOOLS")) << game.VisibleTextList();
    auto* stress = engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>();
    ASSERT_NE(stress, nullptr);
    // The count is set on the component of this first run, which goes away with the window, so it
    // is set again on the one found after the restart.
    stress->numberOfSequentialTests = 3;  // each merge settles for over a second
    game.CloseWindow();                   // a cloud copy to merge with
    game.Start();
    ASSERT_TRUE(game.StepToHub());
    stress = engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>();
    ASSERT_NE(stress, nullptr);
    stress->numberOfSequentialTests = 3;
    // Start-up and the earlier run may have logged too. Clearing here leaves only what the key
    // press causes.
    game.log().Clear();
    PressS();
    EXPECT_TRUE(stress->running());
    // Steps until the closing message, for at most 30 seconds; three merges of over a second each
    // fit well within that.
    ASSERT_TRUE(game.StepUntil([&] { return game.log().Contains("Stress test completed."); }, 30));
    int completed = 0;
    for (const auto& line : game.log().Lines())
        if (line.text == "Profile comparison completed.") ++completed;
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(game.log().Contains("Task faulted"));
    EXPECT_TRUE(game.SeesText("School")) << "the hub is still there";

    ASSERT_TRUE(game.TapText("Copy logs"));
    std::string copied = engine::services::ServiceDoors::clipboard().GetText();
    // An info message is headed [Log] in the copied text, and its stack trace follows on the next
    // lines.
    EXPECT_NE(copied.find("[Log] Stress test completed.\nStack Trace:\n"), std::string::npos);
}

TEST_F(DevToolsTest, KeysTypedIntoANameFieldStartNoTool) {
    game.UseDevTools();
    game.MeetOnboarding();
    game.StartToHub();
    // Tapping the field gives it the keyboard. From here on, S and space are text being entered
    // and must not reach the tools' shortcuts.
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/NewUserDetails/Frame/Name/Field"))
        << game.VisibleTextList();
    game.StepSeconds(0.2);
    auto* merge = engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>();
    auto* rolls = engine::FindObjectOfType<Nilo::StressTest>();
    // Both tools have to exist in this run, or the checks that neither is running would prove
    // nothing.
    ASSERT_TRUE(merge && rolls);
    game.log().Clear();
    PressS();  // "Tess Rivers" has an S and a space in it
    Press(engine::KeyCode::Space);
    EXPECT_FALSE(merge->running());
    EXPECT_FALSE(rolls->running());
    EXPECT_FALSE(game.log().Contains("Attempt 1: Prize obtained successfully"));
}

TEST_F(DevToolsTest, TheClockButtonsMoveTheGamesClockAheadToTheNextDaysGift) {
    // Ten in the morning UTC leaves 14 hours to midnight, when the first gift is due. The clock is
    // faked before the game starts, so the whole run counts from this time.
    game.UseFakeClock().SetUtcNow(engine::DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    game.UseDevTools();
    game.StartToHub();
    game.StepSeconds(0.2);
    // Either reading is accepted, since the countdown may already have lost a second by the time
    // it is read.
    EXPECT_TRUE(game.SeesText("First gift in 14:00:00") || game.SeesText("First gift in 13:59:59"))
        << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Clock +1 h"));
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("First gift in 13:00:00") || game.SeesText("First gift in 12:59:59"))
        << game.VisibleTextList();
    // With the hour before, the clock is 25 hours ahead, at 11:00 the next day. That is past
    // midnight, so the gift is ready.
    ASSERT_TRUE(game.TapText("Clock +1 day"));
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("Your gift is ready!")) << game.VisibleTextList();
    // Moving the clock only makes the gift available; the index would change if one had been
    // collected on the way.
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_DailyGiftIndex, 0);
    EXPECT_TRUE(game.log().Contains("the clock is now 25 hours ahead"));
}

TEST_F(DevToolsTest, TheSpaceKeyRollsThreeEntryPrizesOnceAFrameOnTheHubsMachineAndGrantsNothing) {
    game.UseDevTools();
    game.StartToHub();
    auto* stress = engine::FindObjectOfType<Nilo::StressTest>();
    ASSERT_NE(stress, nullptr);
    // A small cap set before the key press keeps the run short enough to see its last attempt, and
    // makes it possible to check that no sixth follows.
    stress->maxAttempts = 5;
    // Remembered before any roll, so that a prize actually paid out would show as a difference at
    // the end.
    const int gold = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES);
    game.log().Clear();
    Press(engine::KeyCode::Space);  // two frames: the first attempt at the press, one more a frame
    EXPECT_TRUE(stress->running());
    EXPECT_TRUE(game.log().Contains("Attempt 2: Prize obtained successfully"));
    EXPECT_FALSE(game.log().Contains("Attempt 3: Prize obtained successfully"));
    // These two frames carry the first run on past attempt 2. The second press must neither start
    // the count again nor extend it beyond five.
    Press(engine::KeyCode::Space);  // one run at a time
    ASSERT_TRUE(game.StepUntil([&] { return !stress->running(); }, 1));
    EXPECT_TRUE(game.log().Contains("Attempt 5: Prize obtained successfully"));
    EXPECT_FALSE(game.log().Contains("Attempt 6: Prize obtained successfully"));
    EXPECT_TRUE(
        game.log().Contains("Stress test completed with 5 attempts without encountering an exception."));
    EXPECT_FALSE(game.log().Contains("Exception caught"));
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES), gold)
        << "the rolls are only rolled";
}

TEST_F(DevToolsTest, WithoutTheCapsuleMachineThePrizeRollTestFailsAtOnceAndEnds) {
    game.UseDevTools();
    game.Start();
    game.StepFrames(3);  // still booting: the hub and its machine are not there yet
    // Makes sure the key is pressed before the hub scene is active; otherwise the machine might
    // exist and the failure below would not happen.
    ASSERT_NE(game.ActiveScene(), "Map");
    Press(engine::KeyCode::Space);
    game.StepFrames(5);
    EXPECT_TRUE(game.log().Contains("Exception caught on attempt 1: no capsule machine in this scene"));
    EXPECT_FALSE(game.log().Contains("Attempt 1: Prize obtained successfully"));
    // The closing line belongs to a run that got through all its attempts. One that stops on an
    // exception must not write it, but must still count as ended.
    EXPECT_FALSE(game.log().Contains("Stress test completed with"));
    EXPECT_FALSE(engine::FindObjectOfType<Nilo::StressTest>()->running());
}

TEST_F(DevToolsTest, TheSoundSwitchPausesAndSilencesTheListenerAndSaysSo) {
    game.UseDevTools();
    game.StartToHub();
    auto* status = UiDriver::Find("DeveloperTools/Panel/Body/AudioStatus")->GetComponent<engine::Text>();
    struct Case {
        bool on;
        const char* says;
    };
    EXPECT_EQ(status->text(), "Audio Enabled: True\nVolume: 1\nPaused: False\nListener Active: True");
    // Off first, then on, so the second round has to bring back exactly the text checked before
    // the loop.
    for (const Case c :
         {Case{false, "Audio Enabled: False\nVolume: 0\nPaused: True\nListener Active: False"},
          Case{true, "Audio Enabled: True\nVolume: 1\nPaused: False\nListener Active: True"}}) {
        SCOPED_TRACE(c.on);
        ASSERT_TRUE(game.TapText("Sound")) << game.VisibleTextList();
        game.Step();
        EXPECT_EQ(status->text(), c.says);
        // The listener is read directly as well, so the label can't pass by reporting a state that
        // was never applied.
        EXPECT_EQ(engine::AudioListener::pause(), !c.on);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.on ? 1.f : 0.f);
    }
}

TEST_F(DevToolsTest, TheBannerFoldsThePanelAwayAndBack) {
    game.UseDevTools();
    game.StartToHub();
    // The first tap hides the panel and the second brings it back. The banner itself therefore has
    // to stay tappable while the rest is folded.
    for (bool shown : {false, true}) {
        ASSERT_TRUE(game.TapText("DEVELOPER TOOLS"));
        game.Step();
        EXPECT_EQ(game.SeesText("Copy logs"), shown) << game.VisibleTextList();
    }
}

TEST_F(DevToolsTest, TheTileTrayTakesTilesInOrderShakesWhenFullAndSendsThemBack) {
    game.UseDevTools();
    game.StartToHub();
    ASSERT_TRUE(game.TapText("GameTest"));
    game.Step();
    ASSERT_TRUE(Showing(kGameTest));
    auto* test = UiDriver::Find(kGameTest)->GetComponent<Nilo::GameTest>();
    // Nine tiles against seven slots: enough to fill the tray and still have two over, one for the
    // refused tap and one for the added slot.
    ASSERT_EQ(test->slotCount(), 7);
    auto tile = [](int i) { return RectAt(std::string(kGameTest) + "/Field/Tile" + std::to_string(i)); };
    engine::RectTransform* tiles[9];
    engine::Vec2 homes[9];
    for (int i = 0; i < 9; ++i) {
        tiles[i] = tile(i);
        ASSERT_NE(tiles[i], nullptr);
        // Noted before any tap, while the layout still holds each tile in its place; returning
        // tiles are measured against these points.
        homes[i] = tiles[i]->WorldCenter();
    }
    EXPECT_GT(std::abs(homes[1].x - homes[0].x), 50) << "the field's layout placed the tiles";
    // Waits 0.6 seconds after the tap, so the tile has finished moving before its position is
    // checked. A failed ASSERT in here leaves only the lambda, and the test goes on.
    auto tap = [&](int i) {
        ASSERT_TRUE(game.ui().Tap(tiles[i]->gameObject()->Path())) << tiles[i]->gameObject()->Path();
        game.StepSeconds(0.6);
    };
    auto near = [](engine::Vec2 a, engine::Vec2 b) { return (a - b).magnitude() < 1; };

    tap(0);
    EXPECT_EQ(test->TileIn(0), tiles[0]);
    EXPECT_TRUE(near(tiles[0]->WorldCenter(), RectAt(std::string(kGameTest) + "/Tray/Slot0")->WorldCenter()));
    EXPECT_EQ(tiles[0]->sizeDelta(), (engine::Vec2{75, 75})) << "half the slot";
    EXPECT_EQ(test->SlotImage(0)->color(), Nilo::GameTest::kFilled);
    EXPECT_TRUE(near(tiles[1]->WorldCenter(), homes[1])) << "the others stay where they are";
    game.host().RenderFrame().WritePng(::testing::TempDir() + "dev_game_test.png");

    // Tile 0 is already in slot 0, so tiles 1 to 6 fill the other six and leave the tray full.
    for (int i = 1; i < 7; ++i) tap(i);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(test->TileIn(i), tiles[i]);
    auto* tray = RectAt(std::string(kGameTest) + "/Tray");
    // A copy of the resting position, taken before the shake moves the tray.
    const engine::Vec3 trayAt = tray->transform().localPosition;
    // Tapped directly and not through the helper, whose 0.6 second wait would come before the
    // check that the tray has begun to shake.
    ASSERT_TRUE(game.ui().Tap(tiles[7]->gameObject()->Path()));
    game.Step();
    EXPECT_TRUE(test->shaking()) << "a full tray";
    game.StepSeconds(1.1);
    EXPECT_FALSE(test->shaking());
    EXPECT_LT((tray->transform().localPosition - trayAt).magnitude(), 1e-3) << "the tray ends where it stood";
    EXPECT_TRUE(near(tiles[7]->WorldCenter(), homes[7]));

    // A tap on a tile in the tray sends it home at its full size of 130. The gap stays in slot 0:
    // the other six don't move up, which is why tile 7 lands there further down.
    tap(0);  // back from the tray
    EXPECT_EQ(test->TileIn(0), nullptr);
    EXPECT_EQ(test->SlotImage(0)->color(), Nilo::GameTest::kEmpty);
    EXPECT_TRUE(near(tiles[0]->WorldCenter(), homes[0]));
    EXPECT_EQ(tiles[0]->sizeDelta(), (engine::Vec2{130, 130}));

    ASSERT_TRUE(game.TapText("Add slot"));
    game.Step();
    EXPECT_EQ(test->slotCount(), 8);
    tap(7);  // the first free slot
    // Slot 0 was taken again by tile 7 and slots 1 to 6 never emptied, so only the added slot,
    // index 7, is left.
    tap(8);  // the new one at the end
    EXPECT_EQ(test->TileIn(0), tiles[7]);
    EXPECT_EQ(test->TileIn(7), tiles[8]);

    ASSERT_TRUE(game.TapText("Close"));
    game.Step();
    EXPECT_FALSE(Showing(kGameTest));
    EXPECT_TRUE(game.SeesText("School")) << "the hub is still there";
}

TEST_F(DevToolsTest, TheLegTestLeansTheLegOverAndItRightsItself) {
    game.UseDevTools();
    game.StartToHub();
    ASSERT_TRUE(game.TapText("legtest"));
    game.Step();
    auto* leg = UiDriver::Find("DeveloperTools/LegTestScreen/Leg");
    ASSERT_NE(leg, nullptr);
    EXPECT_GT(leg->transform.eulerZ(), 60);
    game.StepSeconds(2);
    // Measured through Lean because an upright leg may read just under 360 degrees as well as just
    // over 0; both are a lean near zero.
    EXPECT_NEAR(Nilo::legtest::Lean(leg->transform.eulerZ()), 0, 0.5);
}

TEST_F(DevToolsTest, FillingTheLuckyBoxLetsTheHubButtonOpenTheCapsuleMachine) {
    game.UseDevTools();
    game.StartToHub();
    ASSERT_TRUE(game.TapText("Fill lucky box"));
    game.Step();
    // A reference into the live profile, so the counts read after each tap are current. Its last
    // use comes before the window is closed.
    const auto& box = Nilo::App::m_PlayerProfile->_LuckyBox;
    EXPECT_EQ(box.Count, box.Cadence());
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/LuckyBox"));
    game.StepSeconds(0.5);
    EXPECT_TRUE(Showing("HubCanvas/Gachapon")) << game.VisibleTextList();
    EXPECT_EQ(box.Opened, 1);
    // Closing the window ends the run, and the record is then read back from storage, so the check
    // covers what was saved and not what is in memory.
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(engine::Json::GetBool((*stored)["LuckyBox"], "Pending", false)) << "the opened box, kept";
}

// Runs single components on the bare engine fixture, without starting the whole game.
class DevPiecesTest : public testing_support::EngineTest {};

TEST_F(DevPiecesTest, TheLegsLeanIsTakenWithinAHalfTurnEitherWay) {
    struct Case {
        float eulerZ, lean;
    };
    // Whole turns are taken off or added until the angle is within 180 degrees: 350 becomes -10,
    // 190 becomes -170, -190 becomes 170, and 720 becomes 0.
    for (const Case c :
         {Case{45, 45}, Case{350, -10}, Case{190, -170}, Case{-190, 170}, Case{720, 0}, Case{-30, -30}}) {
        SCOPED_TRACE(c.eulerZ);
        EXPECT_NEAR(Nilo::legtest::Lean(c.eulerZ), c.lean, 1e-3);
    }
    auto* leg = engine::GameObject::Create("Leg");
    leg->AddComponent<Nilo::legtest>();
    leg->transform.localEulerZ = 330;  // leaning 30 degrees the other way
    const float step = engine::Time::fixedDeltaTime();
    // Making the frame exactly one fixed step long gives one physics step per frame. The first
    // lets the leg begin; the comparison runs from there.
    StepFrames(1, step);
    const float before = Nilo::legtest::Lean(leg->transform.eulerZ());
    EXPECT_LT(before, 0);
    StepFrames(1, step);  // one physics step
    // Each step takes off a share of 5 times the step length from the lean. With a step of 0.02 s
    // that would leave nine tenths, so -30 would go to -27.
    EXPECT_NEAR(Nilo::legtest::Lean(leg->transform.eulerZ()), before * (1 - 5 * step), 1e-3);
}

TEST_F(DevPiecesTest, LogsKeepTheNewestMessagesWithinTheirCap) {
    auto* go = engine::GameObject::Create("Tools");
    auto* logs = go->AddComponent<Nilo::Logs>();
    logs->maxCharacters = 6000;  // a few messages with their traces
    for (int i = 0; i < 50; ++i) engine::Log::Info("message " + std::to_string(i));
    std::string text = logs->Collected();
    EXPECT_LE(text.size(), 6000u);
    EXPECT_NE(text.find("message 49"), std::string::npos);
    // The newline ends the number, so this looks for message 1 alone; without it, messages 10 to
    // 19 would match too.
    EXPECT_EQ(text.find("message 1\n"), std::string::npos);
    // Disabling the object must stop the collecting but keep what was gathered, so the text has to
    // be unchanged after one more message.
    go->SetActive(false);
    engine::Log::Info("after");
    EXPECT_EQ(logs->Collected(), text) << "only while enabled";
}

TEST_F(DevPiecesTest, EachMessageComesWithItsTypeAndTheCallsThatLoggedIt) {
    auto* logs = engine::GameObject::Create("Tools")->AddComponent<Nilo::Logs>();
    engine::Log::Warning("careful");
    engine::Log::Error("broken");
    const std::string text = logs->Collected();
    for (const char* head : {"[Warning] careful\nStack Trace:\n", "[Error] broken\nStack Trace:\n"}) {
        SCOPED_TRACE(head);
        const auto at = text.find(head);
        ASSERT_NE(at, std::string::npos) << text;
        // An entry ends at the first blank line after its head, so the trace is whatever lies
        // between the two.
        const auto end = text.find("\n\n", at + std::string(head).size());
        ASSERT_NE(end, std::string::npos);
        const std::string trace =
            text.substr(at + std::string(head).size(), end - at - std::string(head).size());
        EXPECT_NE(trace.find("+0x"), std::string::npos) << "where in the program: " << trace;
    }
    // The warning was logged first and stands at the very start: entries are kept oldest first,
    // with nothing before them.
    EXPECT_EQ(text.find("[Warning] careful"), 0u);
}

TEST_F(DevPiecesTest, DebugObjectsShowOnlyWithTheToolsAndDevObjectsNever) {
    for (bool on : {false, true}) {
        Nilo::DevTools::on = on;
        auto* holder = engine::GameObject::Create("Holder");
        // Kept inactive until the list is filled, so the component already has the gauge in its
        // list when it comes alive.
        holder->SetActive(false);
        auto* debugOnly = holder->AddComponent<Nilo::DebugOnly>();
        auto* gauge = engine::GameObject::Create("Gauge");
        debugOnly->_Objects.emplace_back(gauge);
        holder->SetActive(true);
        EXPECT_EQ(gauge->activeSelf(), on);
        auto* marker = engine::GameObject::Create("Marker");
        marker->AddComponent<Nilo::DevObject>();
        // Expected in both rounds: this component hides its object whether or not the tools are
        // on.
        EXPECT_FALSE(marker->activeSelf());
    }
    // The switch is static and the loop leaves it on, so later cases in the same process would
    // otherwise run with the tools enabled.
    Nilo::DevTools::on = false;
}

}  // namespace
