/*
 * Drives the hub's UIController through its scene changes and checks what is shown, loaded and
 * stored at chosen moments. Taps or direct controller calls start a change, stepping time carries
 * the fade and the load forward, and the registry, the loaded scenes and the fader are then read
 * back. The moments matter as much as the results: screens are swapped only once the fade covers
 * them. The later tests cover the cases where no scene may load, because no level is left, the
 * game is not a word game or the fader is gone.
 */
#include <string>
#include <vector>

#include "app/HubTest.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "wordgames/wordconnect/GameController.h"

namespace {

using namespace engine;
using Nilo::Enums::GameState;
using Nilo::Enums::MainGames;

constexpr const char* kSelector = "HubCanvas/Screens/GameSelector";
constexpr const char* kPopupTitle = "PopupCanvas/PopupParent/GenericPopup/Frame/Title";
constexpr const char* kPopupDesc = "PopupCanvas/PopupParent/GenericPopup/Frame/Desc";

class UIControllerTest : public testing_support::HubTest {
protected:
    // From the school on the map to the game's card, then through the whole fade and load.
    void EnterWordScene(const char* card = "WordPuzzles") {
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_TRUE(ui.Tap("Map/MapCanvas/School/Building"));
        Step();
        ASSERT_TRUE(ui.Tap(std::string(kSelector) + "/Cards/Words/" + card + "/Play"));
        StepSeconds(2.5);
        ASSERT_EQ(ActiveScene(), "Word");
    }
    bool SelectorShown() const { return Shown(registry->_GameSelector); }

    // Filled by the callbacks given to LoadMap, so a test can see both whether they ran and what
    // the hub looked like at that moment.
    std::vector<std::string> calls;
};

TEST_F(UIControllerTest, AWordGameLoadsOverTheHubBehindTheFade) {
    ASSERT_TRUE(ui.Tap("Map/MapCanvas/School/Building"));
    Step();
    EXPECT_TRUE(SelectorShown());
    EXPECT_EQ(registry->_GameState, GameState::GameSelector);
    EXPECT_FALSE(MapShown());

    ASSERT_TRUE(ui.Tap(std::string(kSelector) + "/Cards/Words/WordPuzzles/Play"));
    // The choice of game and the word controller are set at the tap, before the fade has hidden
    // anything.
    EXPECT_EQ(registry->_CurrentWordGame, MainGames::WordPuzzles);
    EXPECT_TRUE(Shown(registry->_WordController));
    EXPECT_TRUE(SelectorShown());  // until the screen is dark

    // By 0.8 seconds the hub's own screens are gone but the load has not happened, which puts the
    // hiding before the loading. After 2.3 seconds in all, the scene is there.
    StepSeconds(0.8);
    EXPECT_FALSE(SelectorShown());
    EXPECT_FALSE(HudShown());
    EXPECT_EQ(Loaded("Word"), 0);

    StepSeconds(1.5);
    EXPECT_EQ(ActiveScene(), "Word");
    // The word scene is added to the map scene, not put in its place, so the hub is still there to
    // come back to.
    EXPECT_EQ(Loaded("Map"), 1);
    EXPECT_NE(GameObject::FindByName("WordBoard"), nullptr);
    // Either the fader's object or its fade image may be the one switched off; only both being
    // active would leave the screen covered.
    EXPECT_FALSE(fader->gameObject()->activeSelf() && fader->_Fade->gameObject()->activeSelf());
}

TEST_F(UIControllerTest, BackToTheSelectorUnloadsTheWordSceneBehindTheQuickTransition) {
    testing_support::RealGame::SkipMapPresentations();  // the map comes back as it was left
    EnterWordScene();
    // With the time scale at 0 the transition still has to run to its end, and it has to leave the
    // scale at 1, or the hub would stay paused.
    Time::SetTimeScale(0);  // a paused game
    controller->LoadMapGameSelector();

    // At 0.3 seconds the word scene must still be loaded, as the transition does not cover it yet;
    // at 1.1 seconds it must be gone.
    StepSeconds(0.3);
    EXPECT_EQ(Loaded("Word"), 1);
    StepSeconds(0.8);
    EXPECT_EQ(Loaded("Word"), 0);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(SelectorShown());
    EXPECT_EQ(registry->_GameState, GameState::GameSelector);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(Shown(registry->_WordController));
    EXPECT_TRUE(Shown(registry->_MainGroup));
    EXPECT_FALSE(fader->gameObject()->activeSelf());

    // Closing the selector brings the map back.
    ASSERT_TRUE(ui.Tap(std::string(kSelector) + "/Close"));
    EXPECT_TRUE(MapShown());
    EXPECT_EQ(registry->_GameState, GameState::Home);
    // The HUD is checked only after a further wait, whereas the map and the game state are right
    // immediately after the tap.
    StepSeconds(0.6);
    EXPECT_TRUE(HudShown());
    EXPECT_TRUE(ui.IsTappable("HubCanvas/Main/Safe/Shop"));
}

TEST_F(UIControllerTest, BackToTheMapUnloadsTheWordSceneAndThenCallsBack) {
    testing_support::RealGame::SkipMapPresentations();  // the map comes back as it was left
    EnterWordScene();
    controller->LoadMap([this] { calls.push_back(ActiveScene() + (MapShown() ? " with the map" : "")); });
    StepSeconds(0.3);
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.8);
    // The callback sees the map already shown while "Word" is still the active scene, so it runs
    // before the unloading is complete. Code passed to LoadMap cannot count on "Map" being active
    // yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"Word with the map"}));  // at the opaque point
    EXPECT_EQ(Loaded("Word"), 0);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(SelectorShown());
    EXPECT_EQ(registry->_GameState, GameState::Home);
    EXPECT_TRUE(HudShown());
}

TEST_F(UIControllerTest, OnTheHubTheWayBackToTheMapRunsAtOnceAndTheWayToTheSelectorNotAtAll) {
    ASSERT_TRUE(ui.Tap("Map/MapCanvas/School/Building"));
    Step();
    // The selector is already open on the hub, so this call must start no transition and leave the
    // selector as it is.
    controller->LoadMapGameSelector();
    StepSeconds(1);
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_TRUE(SelectorShown());

    controller->LoadMap([this] { calls.push_back("called"); });
    // No step lies between the call and this check: with no scene to unload, the callback runs
    // inside LoadMap itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"called"}));
    EXPECT_FALSE(SelectorShown());
    EXPECT_TRUE(MapShown());
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_EQ(Loaded("Map"), 1);
}

// One stored level and what should come of it. `description` is compared only where `loads` is
// false, so the loading cases leave it empty.
struct LevelCase {
    MainGames game;
    int storedLevel;
    bool loads;
    const char* description;
};

// Runs on the same hub fixture, once for each stored level listed below.
class LastLevelTest : public UIControllerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LastLevelTest, TheSceneLoadsOnlyWhileALevelIsLeft) {
    const LevelCase& c = GetParam();
    profile()._MainGameData.Set(c.game, {c.storedLevel});
    registry->_CurrentWordGame = MainGames::FrogSling;  // not a word game: shows what was left alone

    controller->GotoWordScene(c.game);
    StepSeconds(2.5);
    EXPECT_EQ(Loaded("Word"), c.loads ? 1 : 0);
    EXPECT_EQ(registry->_CurrentWordGame, c.loads ? c.game : MainGames::FrogSling);
    EXPECT_EQ(Shown(registry->_WordController), c.loads);
    // A refused game ends in a popup, so its texts are read only in that case.
    if (c.loads) return;
    EXPECT_EQ(testing_support::UiDriver::ReadText(kPopupTitle), "Check back later");
    EXPECT_EQ(testing_support::UiDriver::ReadText(kPopupDesc), c.description);
}

// The cases sit on both sides of a limit: daily phrase 448 still loads and 449 does not. For word
// puzzles the limit is taken from the shipped level count, so adding level files moves the cases
// with it.
INSTANTIATE_TEST_SUITE_P(
    StoredLevels, LastLevelTest,
    ::testing::Values(
        // Word puzzles end with the shipped level files.
        LevelCase{MainGames::WordPuzzles, WordConnect::GameController::ShippedLevelCount() - 1, true, ""},
        LevelCase{MainGames::WordPuzzles, WordConnect::GameController::ShippedLevelCount(), false,
                  "You have solved every word puzzle. New puzzles are on their way, so check back soon!"},
        LevelCase{MainGames::WordSearch, 2996, false,
                  "You have finished every word search. New ones are on their way, so check back soon!"},
        LevelCase{MainGames::DailyPhrase, 448, true, ""},
        LevelCase{MainGames::DailyPhrase, 449, false,
                  "You have guessed every daily phrase. New phrases are on their way, so check back soon!"}));

TEST_F(UIControllerTest, AGameThatIsNoWordGameGoesNowhere) {
    controller->GotoWordScene(MainGames::FrogSling);
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_FALSE(fader->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(registry->_WordController));
    // WordPuzzles is the value the registry had before the call, so this shows that the refused
    // game was not stored.
    EXPECT_EQ(registry->_CurrentWordGame, MainGames::WordPuzzles);
}

TEST_F(UIControllerTest, WithoutAFaderNothingIsSetForAGameThatCannotLoad) {
    // Removed at once, not at the end of a frame, so the two calls below already find no fader.
    DestroyImmediate(fader->gameObject());
    controller->GotoWordScene(MainGames::WordSearch);
    controller->GotoDecorationScene(Nilo::Enums::WorldScene::Treehouse);
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "Map");
    // Both choices keep their earlier values. Storing them before finding out that no load can
    // start would leave the registry naming a scene that never opened.
    EXPECT_EQ(registry->_CurrentWordGame, MainGames::WordPuzzles);
    EXPECT_EQ(registry->_CurrentWorldScene, Nilo::Enums::WorldScene::Garden);
    EXPECT_FALSE(Shown(registry->_WordController));
    EXPECT_FALSE(Shown(registry->_DecorationController));
    EXPECT_TRUE(log.Contains("no scene fader"));
    EXPECT_TRUE(HudShown());
}

TEST_F(UIControllerTest, TheDecorationSceneHidesTheMapAndTheWayBackShowsIt) {
    controller->GotoDecorationScene(Nilo::Enums::WorldScene::Treehouse);
    StepSeconds(0.8);
    EXPECT_FALSE(MapShown());
    EXPECT_FALSE(Shown(registry->_MainGroup));
    StepSeconds(1.5);
    EXPECT_EQ(ActiveScene(), "Decoration");
    EXPECT_EQ(registry->_CurrentWorldScene, Nilo::Enums::WorldScene::Treehouse);
    EXPECT_EQ(registry->GetNameWorldScene(), "map_treehouse");
    EXPECT_TRUE(Shown(registry->_DecorationController));

    // Another scale than the paused one above: the way back sets it to 1 from half speed too.
    Time::SetTimeScale(0.5f);
    // Called without a callback, which LoadMap must accept.
    controller->LoadMap();
    StepSeconds(1.1);
    EXPECT_EQ(Loaded("Decoration"), 0);
    EXPECT_EQ(ActiveScene(), "Map");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(Shown(registry->_MainGroup));
    EXPECT_FALSE(Shown(registry->_DecorationController));
}

}  // namespace
