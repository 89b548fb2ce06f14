// The game as the program starts it: boot to the hub, what the hub shows, what is saved on disk.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "app/GameStateSetter.h"
#include "app/LoadingUIManager.h"
#include "app/LocalizationManager.h"
#include "app/MainThreadDispatcher.h"
#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/AccountController.h"
#include "player/HomepageSetup.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerProfile.h"
#include "player/SaveManager.h"
#include "services/HapticController.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "ui/AspectRatioManager.h"
#include "ui/CoinController1.h"
#include "ui/PopupManager.h"
#include "ui/SaveSafeArea.h"

namespace {

using testing_support::RealGame;
using testing_support::RealGameTest;

using testing_support::StoredProfile;

int StoredGamesWon(const RealGame& game) {
    auto profile = StoredProfile(game);
    return profile ? engine::Json::GetInt(*profile, "_TotalGamesWon", -1) : -1;
}

class RealBootTest : public RealGameTest {};

TEST_F(RealBootTest, TheHubHoldsEveryManagerOfTheRun) {
    game.StartToHub();
    struct Kept {
        const char* name;
        std::function<bool()> exists;
    };
    const std::vector<Kept> kept = {
        {"App", [] { return bool(Nilo::App::inst); }},
        {"CoroutineRunner", [] { return bool(Nilo::CoroutineRunner::instance); }},
        {"MainThreadDispatcher", [] { return bool(Nilo::MainThreadDispatcher::instance); }},
        {"SaveManager", [] { return Vesko::SaveManager::Exists(); }},
        {"HapticController", [] { return bool(Nilo::HapticController::inst); }},
        {"LocalizationManager", [] { return Nilo::LocalizationManager::Exists(); }},
        {"TransitionController", [] { return bool(Nilo::TransitionController::inst); }},
        {"LoadingUIManager", [] { return Nilo::LoadingUIManager::Exists(); }},
        {"AccountController", [] { return bool(Nilo::AccountController::instance); }},
        {"ReferenceHolder", [] { return Nilo::ReferenceHolder::Exists(); }},
        {"UIController", [] { return Nilo::UIController::Exists(); }},
        {"PopupManager", [] { return PopupManager::Exists(); }},
        {"AspectRatioManager", [] { return Nilo::AspectRatioManager::Exists(); }},
        {"SongsManager", [] { return Nilo::SongsManager::Exists(); }},
        {"MusicController", [] { return Nilo::MusicController::Exists(); }},
        {"SaveSafeArea", [] { return SaveSafeArea::Exists(); }},
        {"CoinController1", [] { return WordConnect::CoinController1::Exists(); }},
        {"HomepageSetup", [] { return Nilo::HomepageSetup::Exists(); }},
        {"GameStateSetter", [] { return engine::FindObjectOfType<Nilo::GameStateSetter>() != nullptr; }},
    };
    for (const auto& object : kept) EXPECT_TRUE(object.exists()) << object.name;
    // The run's managers are the same objects in every scene, never a second set.
    EXPECT_EQ(engine::FindObjectsOfType<Nilo::App>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Vesko::SaveManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Nilo::LocalizationManager>().size(), 1u);
}

TEST_F(RealBootTest, TheHubTakesTapsOneFrameAfterTheBootsWaits) {
    // The waits of the boot at 60 frames a second: 10 frames before the title, the 0.5 s settle of
    // the local saves, the 0.75 s fade to black, 0.05 s and the 0.75 s fade back. Beyond them only
    // the frame the title starts in: the settle counts from there. The local services answer in
    // the frame the fade to black starts, and the hub replaces the title at the end of the
    // fade's last frame.
    constexpr int kWaitFrames = 10 + 30 + 45 + 3 + 45;
    game.Start();
    int frames = 0;
    while (frames < 600 && !(game.ActiveScene() == "Map" &&
                             !Nilo::TransitionController::inst->_Fade->gameObject()->activeInHierarchy())) {
        game.Step(1.0 / 60);
        ++frames;
    }
    EXPECT_GE(frames, kWaitFrames) << "every wait of the boot is kept";
    EXPECT_LE(frames, kWaitFrames + 1);
}

TEST_F(RealBootTest, TheHubShowsItsEnglishTexts) {
    game.StartToHub();
    EXPECT_TRUE(game.SeesText("School")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("School")) << game.VisibleTextList();
    game.StepSeconds(1);
    for (const char* text : {"Word Games", "Word Puzzles", "Word Search", "Daily Phrase"})
        EXPECT_TRUE(game.SeesText(text)) << text << "; " << game.VisibleTextList();
    // The selector covers the map: the word page's three cards' buttons are the only "Play" left
    // to see.
    auto texts = game.VisibleTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Play"), 3) << game.VisibleTextList();
}

TEST_F(RealBootTest, AFrameRateChosenAtStartHoldsPastTheTitle) {
    game.Start(30);
    ASSERT_TRUE(game.StepToHub());
    EXPECT_EQ(engine::Time::targetFrameRate(), 30);
}

TEST_F(RealBootTest, TheAnalyticsUserIsThePlayerOnceEverythingHasLoaded) {
    game.StartToHub();
    auto id = Nilo::App::GetPlayerID();
    ASSERT_TRUE(id.has_value());
    auto log = engine::Files::ReadAll(game.DataFile("analytics.jsonl"));
    ASSERT_TRUE(log.has_value());
    EXPECT_NE(log->find("\"userId\":\"" + *id + "\""), std::string::npos) << *log;
}

TEST_F(RealBootTest, TheTimerSavesEveryThirtySeconds) {
    game.StartToHub();
    Nilo::App::m_PlayerProfile->_TotalGamesWon = 7;
    // The first timed save comes 30 s after the application object started, during the boot.
    ASSERT_TRUE(game.StepUntil([&] { return StoredGamesWon(game) == 7; }, Nilo::App::SaveInterval));
    EXPECT_TRUE(std::filesystem::exists(game.DataFile("files/PlayerLocalProfile.json")));
    EXPECT_TRUE(std::filesystem::exists(game.DataFile("files/PlayerLevel.json")));

    // Then one every 30 s.
    Nilo::App::m_PlayerProfile->_TotalGamesWon = 8;
    game.StepSeconds(Nilo::App::SaveInterval - 0.5);
    EXPECT_NE(StoredGamesWon(game), 8);
    game.StepSeconds(1);
    EXPECT_EQ(StoredGamesWon(game), 8);
}

TEST_F(RealBootTest, LosingFocusSaves) {
    game.StartToHub();
    Nilo::App::m_PlayerProfile->_TotalGamesWon = 3;
    game.LoseFocus();
    EXPECT_EQ(StoredGamesWon(game), 3);
    game.GainFocus();
    game.Step();
    EXPECT_EQ(game.ActiveScene(), "Map");
}

TEST_F(RealBootTest, TheGameScenesSaveToo) {
    game.StartToHub();
    ASSERT_TRUE(game.TapText("School"));
    game.StepSeconds(1);
    // The word puzzles card's own button: under its title, in the cards' row of buttons.
    auto title = game.FindText("Word Puzzles"), button = game.FindText("Play");
    ASSERT_TRUE(title && button) << game.VisibleTextList();
    game.Tap({title->x, button->y});
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Word"; }, 5)) << game.ActiveScene();

    Nilo::App::m_PlayerProfile->_TotalGamesWon = 5;
    game.LoseFocus();
    EXPECT_EQ(StoredGamesWon(game), 5);
}

TEST_F(RealBootTest, ClosingTheWindowSavesAndTheNextStartLoadsIt) {
    game.StartToHub();
    Nilo::App::m_PlayerProfile->_TotalGamesWon = 11;
    game.CloseWindow();
    EXPECT_EQ(StoredGamesWon(game), 11);

    game.StartToHub();
    ASSERT_TRUE(Nilo::App::m_PlayerProfile);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_TotalGamesWon, 11);
    EXPECT_TRUE(game.SeesText("School"));
}

}  // namespace
