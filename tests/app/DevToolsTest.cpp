// The developer tools: only a run started with --dev-tools has them.
#include <string>

#include "app/AccountConflictManagerStressTest.h"
#include "app/App.h"
#include "app/DebugOnly.h"
#include "app/DevObject.h"
#include "app/DevTools.h"
#include "app/Logs.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/services/Clipboard.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/DateTime.h"
#include "platform/system/FakeClock.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/RealGame.h"

namespace {

using testing_support::RealGame;

class DevToolsTest : public testing_support::RealGameTest {
protected:
    void PressS() {
        game.host().Key(engine::KeyCode::S, true);
        game.Step();
        game.host().Key(engine::KeyCode::S, false);
        game.Step();
    }
};

TEST_F(DevToolsTest, APlayersRunHasNoToolsAndKeySDoesNothing) {
    game.StartToHub();
    EXPECT_FALSE(game.log().Contains("developer tools on"));
    EXPECT_EQ(engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>(true), nullptr);
    EXPECT_FALSE(game.SeesText("DEVELOPER TOOLS"));
    PressS();
    game.StepSeconds(3);
    EXPECT_FALSE(game.log().Contains("Profile comparison completed."));
    EXPECT_FALSE(game.log().Contains("Stress test completed."));
}

TEST_F(DevToolsTest, WithTheOptionKeySRunsTheMergeStressTestOnThisRunsFolders) {
    game.UseDevTools();
    game.StartToHub();
    EXPECT_TRUE(game.log().Contains("developer tools on"));
    EXPECT_TRUE(game.SeesText("DEVELOPER TOOLS")) << game.VisibleTextList();
    auto* stress = engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>();
    ASSERT_NE(stress, nullptr);
    stress->numberOfSequentialTests = 3;  // each merge settles for over a second
    game.CloseWindow();                   // a cloud copy to merge with
    game.Start();
    ASSERT_TRUE(game.StepToHub());
    stress = engine::FindObjectOfType<Nilo::AccountConflictManagerStressTest>();
    ASSERT_NE(stress, nullptr);
    stress->numberOfSequentialTests = 3;
    game.log().Clear();
    PressS();
    EXPECT_TRUE(stress->running());
    ASSERT_TRUE(game.StepUntil([&] { return game.log().Contains("Stress test completed."); }, 30));
    int completed = 0;
    for (const auto& line : game.log().Lines())
        if (line.text == "Profile comparison completed.") ++completed;
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(game.log().Contains("Task faulted"));
    EXPECT_TRUE(game.SeesText("School")) << "the hub is still there";

    ASSERT_TRUE(game.TapText("Copy logs"));
    std::string copied = engine::services::ServiceDoors::clipboard().GetText();
    EXPECT_NE(copied.find("[Log] Stress test completed.\nStack Trace: None\n\n"), std::string::npos);
}

TEST_F(DevToolsTest, TheClockButtonsMoveTheGamesClockAheadToTheNextDaysGift) {
    game.UseFakeClock().SetUtcNow(engine::DateTime(2027, 1, 4, 10, 0, 0, 0, engine::DateTimeKind::Utc));
    game.UseDevTools();
    game.StartToHub();
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("First gift in 14:00:00") || game.SeesText("First gift in 13:59:59"))
        << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Clock +1 h"));
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("First gift in 13:00:00") || game.SeesText("First gift in 12:59:59"))
        << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Clock +1 day"));
    game.StepSeconds(0.2);
    EXPECT_TRUE(game.SeesText("Your gift is ready!")) << game.VisibleTextList();
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_DailyGiftIndex, 0);
    EXPECT_TRUE(game.log().Contains("the clock is now 25 hours ahead"));
}

class DevPiecesTest : public testing_support::EngineTest {};

TEST_F(DevPiecesTest, LogsKeepTheNewestMessagesWithinTheirCap) {
    auto* go = engine::GameObject::Create("Tools");
    auto* logs = go->AddComponent<Nilo::Logs>();
    logs->maxCharacters = 200;
    for (int i = 0; i < 50; ++i) engine::Log::Info("message " + std::to_string(i));
    std::string text = logs->Collected();
    EXPECT_LE(text.size(), 200u);
    EXPECT_NE(text.find("message 49"), std::string::npos);
    EXPECT_EQ(text.find("message 1\n"), std::string::npos);
    go->SetActive(false);
    engine::Log::Info("after");
    EXPECT_EQ(logs->Collected(), text) << "only while enabled";
}

TEST_F(DevPiecesTest, DebugObjectsShowOnlyWithTheToolsAndDevObjectsNever) {
    for (bool on : {false, true}) {
        Nilo::DevTools::on = on;
        auto* holder = engine::GameObject::Create("Holder");
        holder->SetActive(false);
        auto* debugOnly = holder->AddComponent<Nilo::DebugOnly>();
        auto* gauge = engine::GameObject::Create("Gauge");
        debugOnly->_Objects.emplace_back(gauge);
        holder->SetActive(true);
        EXPECT_EQ(gauge->activeSelf(), on);
        auto* marker = engine::GameObject::Create("Marker");
        marker->AddComponent<Nilo::DevObject>();
        EXPECT_FALSE(marker->activeSelf());
    }
    Nilo::DevTools::on = false;
}

}  // namespace
