// The hub map in the game as it boots: dragging the map, the school's way to the word games and
// back, the visits kept on disk, and a new place presented once to a returning player.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using testing_support::RealGame;
using testing_support::UiDriver;

constexpr const char* kStudioSpeech =
    "My studio is open! Come in and pick the songs we listen to on the map.";

class HubMapRealGameTest : public testing_support::RealGameTest {
protected:
    static bool Shown(const std::string& path) {
        auto* go = UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    static engine::Vec3 CameraAt() { return Nilo::MapDragCamera::Instance()->transform().position(); }
};

TEST_F(HubMapRealGameTest, ANewPlayerDragsTheMapReachesTheWordGamesFromTheSchoolAndComesBack) {
    game.StartToHub();
    auto camera = Nilo::MapDragCamera::Instance();

    // A drag far to the left moves the view right, up to the map's edge and no further.
    const engine::Vec3 before = CameraAt();
    game.Drag({1100, 500}, {100, 500}, 10);
    game.StepSeconds(0.3);
    game.Drag({1100, 500}, {100, 500}, 10);
    game.StepSeconds(0.3);
    const engine::Vec3 after = CameraAt();
    EXPECT_GT(after.x, before.x);
    const engine::Vec3 clamped = camera->ClampCamera(after, -1, false);
    EXPECT_FLOAT_EQ(after.x, clamped.x);
    EXPECT_FLOAT_EQ(after.y, clamped.y);
    EXPECT_FLOAT_EQ(after.z, before.z);

    // Back to the school; a drag that starts and ends on it opens nothing.
    game.Drag({300, 500}, {1200, 500}, 10);
    game.Drag({300, 500}, {1200, 500}, 10);
    game.StepSeconds(0.3);
    auto school = game.FindText("School");
    ASSERT_TRUE(school) << game.VisibleTextList();
    game.Drag(*school, {school->x + 60, school->y}, 6);
    game.Step();
    EXPECT_FALSE(Shown("HubCanvas/Screens/GameSelector")) << "a drag is no tap";
    game.StepSeconds(0.3);

    ASSERT_TRUE(game.TapText("School"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Word Games")) << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Words/WordPuzzles/Play"));
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Word"; }, 5));
    game.StepSeconds(1);

    // The game's way back reaches the selector, whose close reaches the map.
    Nilo::UIController::Instance()->LoadMapGameSelector();
    ASSERT_TRUE(game.StepUntil([&] { return game.ActiveScene() == "Map"; }, 5));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Word Games")) << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Close"));
    game.StepSeconds(1);
    EXPECT_FALSE(Shown("HubCanvas/Screens/GameSelector"));
    EXPECT_TRUE(Shown("Map/MapCanvas"));
    const int visits = Nilo::App::m_PlayerLocalProfile->_MapVisits;
    EXPECT_GE(visits, 2);
    game.CloseWindow();

    auto device = testing_support::StoredLocalProfile(game);
    ASSERT_TRUE(device);
    EXPECT_EQ((*device)["_MapVisits"], visits);
}

TEST_F(HubMapRealGameTest, EighteenSongsOpenTheStudioWhichIsPresentedOnceAtTheNextStart) {
    game.StartToHub();
    auto& profile = *Nilo::App::m_PlayerProfile;
    profile._User.Username = "Sunny Fox";
    profile._ClawMachineTut = true;  // met on an earlier day
    for (const auto& song : Nilo::SongsManager::Instance()->_AllItems)
        if (profile._SongsOwned.size() < 18 &&
            std::find(profile._SongsOwned.begin(), profile._SongsOwned.end(), song->Id) ==
                profile._SongsOwned.end())
            profile._SongsOwned.push_back(song->Id);
    game.CloseWindow();

    game.StartToHub();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText(kStudioSpeech); }, 5)) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("School")) << "only the studio's name shows";
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(0.5);
    EXPECT_TRUE(Nilo::MapController::Instance()->presenting()) << "until the studio is tapped";
    ASSERT_TRUE(game.TapText("Studio")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_TRUE(Shown("HubCanvas/Screens/Studio")) << "the studio opens";
    EXPECT_FALSE(Nilo::MapController::Instance()->presenting());
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_StudioTut"], true) << "saved with the tap";
    game.CloseWindow();

    game.StartToHub();
    game.StepSeconds(2);
    EXPECT_FALSE(game.SeesText(kStudioSpeech));
    EXPECT_FALSE(Nilo::MapController::Instance()->presenting());
    // Nilo waits at the studio, and the hub's bar is there.
    EXPECT_TRUE(game.SeesText("Studio")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Sunny Fox")) << game.VisibleTextList();
}

}  // namespace

namespace {

// In every language each building's name stays on one line in the straight middle of its plate.
TEST_F(HubMapRealGameTest, InEveryLanguageEveryBuildingsNameStaysOnItsPlate) {
    game.StartToHub();
    RealGame::SkipMapPresentations();
    const char* places[] = {"School", "BobaShop", "FrogGames", "Shop",       "Garden",
                            "Closet", "Studio",   "Library",   "ClawMachine"};
    testing_support::InEachLanguage(game, 0.3, [&] {
        for (const char* place : places) {
            SCOPED_TRACE(place);
            const std::string path = std::string("Map/MapCanvas/") + place;
            auto* building = engine::RectTransform::Of(UiDriver::Find(path));
            ASSERT_TRUE(building);
            // Drawn texts only: the camera brings the building into view.
            Nilo::MapDragCamera::Instance()->SetCameraToRectTransformPosition(building, {0, 0});
            game.StepFrames(2);
            ASSERT_TRUE(game.FindText(UiDriver::ReadText(path + "/Building/Tag/Text")));
            const auto spilling = game.SpillingTexts(path + "/Building/Tag");
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
        }
    });
}

}  // namespace
