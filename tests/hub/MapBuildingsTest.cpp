// The map's buildings, balloons and speech bubble on the hub as the scene builds it: when a place
// opens, what a tap does, and how Nilo's speech is paged.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/HubTest.h"
#include "hub/map/GameSelector.h"
#include "hub/map/MapBalloon.h"
#include "hub/map/MapBuilding.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/map/MapSpeech.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "player/AccountConflictManager.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "wardrobe/ToysManager.h"

namespace {

using Nilo::MapController;
using Currency = Nilo::Enums::Currency;
using Place = Nilo::Enums::MapLocations;

// The fixture works on the hub that HubTest provides. A test changes the profile or the map
// through these helpers, then either asks a building directly through At or taps it by its scene
// path, as a player would.
class MapBuildingsTest : public testing_support::HubTest {
protected:
    MapBuildingsTest() { map = MapController::Instance(); }
    Nilo::MapBuilding& At(Place place) { return *map->BuildingAt(place); }
    static std::string Building(const char* place) {
        return std::string("Map/MapCanvas/") + place + "/Building";
    }
    // The list is emptied first, so count is a total and not an addition, and songs are taken from
    // the front of the catalogue. A catalogue shorter than count would leave fewer songs. Only the
    // profile changes here; a test that looks at a lock brings about the refresh itself.
    void SetSongs(std::size_t count) {
        auto& owned = profile()._SongsOwned;
        owned.clear();
        for (const auto& song : Nilo::SongsManager::Instance()->_AllItems)
            if (owned.size() < count) owned.push_back(song->Id);
    }
    bool SelectorShown() const { return Shown(registry->_GameSelector); }

    engine::Ref<MapController> map;
};

// One row of the unlock table. The rows share one profile, so set has to put back whatever earlier
// rows changed that its own result depends on.
struct UnlockCase {
    const char* name;
    Place place;
    std::function<void(Nilo::PlayerProfile&)> set;
    bool unlocked;
};

TEST_F(MapBuildingsTest, ThePlacesThatWaitOpenByTheirOwnRule) {
    // The base for the library and claw machine rows: each opening row calls it and then adds a
    // single thing, so that thing alone explains the result. It leaves the owned items as they
    // are.
    const auto none = [](Nilo::PlayerProfile& p) {
        p._PlayerEconomy.Set(Currency::TICKETS, 0);
        p._PlayerEconomy.Set(Currency::PENCIL, 0);
        p._ClawMachineTut = false;
    };
    // 17 and 18 songs stand on either side of the studio's threshold, so a rule that is off by one
    // fails one of the two rows.
    const UnlockCase cases[] = {
        {"17 songs keep the studio shut", Place::Studio, [&](auto&) { SetSongs(17); }, false},
        {"the 18th opens it", Place::Studio, [&](auto&) { SetSongs(18); }, true},
        {"no pencil, no storybook: the library is shut", Place::Library, none, false},
        {"a pencil opens the library", Place::Library,
         [&](auto& p) {
             none(p);
             p._PlayerEconomy.Set(Currency::PENCIL, 1);
         },
         true},
        {"no ticket, no lesson, no toy: the claw machine is shut", Place::ClawMachine, none, false},
        {"a ticket opens the claw machine", Place::ClawMachine,
         [&](auto& p) {
             none(p);
             p._PlayerEconomy.Set(Currency::TICKETS, 1);
         },
         true},
        {"its lesson seen", Place::ClawMachine,
         [&](auto& p) {
             none(p);
             p._ClawMachineTut = true;
         },
         true},
        {"a toy bought", Place::ClawMachine,
         [&](auto& p) {
             none(p);
             // The toy stays owned in the rows that follow, because none does not touch
             // _ItemsOwned. A row that expects the claw machine to be shut must therefore come
             // before this one.
             p._ItemsOwned.push_back(Nilo::ToysManager::Instance()->_AllItems.front()->Id);
         },
         true},
        {"the shop is always open", Place::Shop, none, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(profile());
        // The rule is asked right after the profile changes, with no frame or arrival between, so
        // IsUnlocked has to answer from the profile as it is at the call.
        EXPECT_EQ(At(c.place).IsUnlocked(), c.unlocked);
    }
}

TEST_F(MapBuildingsTest, ACloudMergeThatBringsTheSongsOpensTheStudioAndQueuesItsPresentation) {
    SetSongs(17);
    // The map is hidden and shown so that the studio is seen locked after an arrival with 17
    // songs. Without a lock to start from, the check after the event would prove nothing.
    registry->_Map->SetActive(false);
    registry->_Map->SetActive(true);
    Step();
    ASSERT_TRUE(At(Place::Studio)._Lock->activeSelf());
    // Emptied so that the size of 1 below counts only what the event adds, not places queued
    // earlier.
    map->_NewlyUnlocked.clear();

    SetSongs(18);
    Nilo::AccountConflictManager::reloadAllItems.Raise();
    // No frame is stepped after the event is raised, so the lock and the queue have to change
    // inside Raise itself.
    EXPECT_FALSE(At(Place::Studio)._Lock->activeSelf());
    ASSERT_EQ(map->_NewlyUnlocked.size(), 1u);
    EXPECT_EQ(map->_NewlyUnlocked.front(), Place::Studio);
}

TEST_F(MapBuildingsTest, ATapThatEndsADragOpensNothing) {
    auto camera = Nilo::MapDragCamera::Instance();
    camera->isDragging = true;
    // Tap returns true in both halves though only the second opens the selector, so its result
    // tells that the button was reached, not that the building acted. The drag flag is the one
    // difference between the two taps.
    ASSERT_TRUE(ui.Tap(Building("School")));
    EXPECT_FALSE(SelectorShown());
    camera->isDragging = false;
    ASSERT_TRUE(ui.Tap(Building("School")));
    EXPECT_TRUE(SelectorShown());
    auto* selector = registry->_GameSelector->GetComponent<Nilo::GameSelector>();
    EXPECT_EQ(selector->currentPage, Nilo::Enums::GameCategories::WordGames);
}

TEST_F(MapBuildingsTest, ALockedPlaceSaysWhatItWaitsForAndIsCounted) {
    auto analytics = std::make_shared<engine::services::FakeProductAnalytics>();
    // The fakes are put in place before App is added, so that what it fetches from the doors while
    // starting is a fake. The analytics pointer is kept to read the events afterwards.
    engine::services::ServiceDoors::Set(analytics);
    engine::services::ServiceDoors::Set(std::make_shared<engine::services::FakeSocialLogin>());
    engine::GameObject::Create("App")->AddComponent<Nilo::App>();
    SetSongs(5);
    // No place may wait here: the arrival would present it, and during a presentation the other
    // buildings do not answer taps.
    map->_NewlyUnlocked.clear();
    registry->_Map->SetActive(false);
    registry->_Map->SetActive(true);
    StepSeconds(0.1);
    // The camera over the studio, as a drag there leaves it.
    Nilo::MapDragCamera::Instance()->SetCameraToRectTransformPosition(
        engine::RectTransform::Of(At(Place::Studio).gameObject()), {});

    ASSERT_TRUE(ui.Tap(Building("Studio")));
    StepSeconds(0.6);
    EXPECT_EQ(ui.ReadText("PopupCanvas/PopupParent/GenericPopup/Frame/Title"), "Nilo's Studio");
    EXPECT_EQ(ui.ReadText("PopupCanvas/PopupParent/GenericPopup/Frame/Desc"),
              "Collect more songs to open Nilo's studio!");
    auto taps = analytics->EventsNamed("tap_map_item");
    // This stops the test on an empty list, on which back() would be undefined. Only the last
    // event is read, so earlier taps do not matter.
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.back().properties["item"], "studio");
    EXPECT_EQ(taps.back().properties["state"], "locked");
}

struct BalloonCase {
    const char* name;
    int clovers, notes;
    Currency pays;
};

TEST_F(MapBuildingsTest, TheFreeBalloonPaysTheScarcerCurrencyAndGoldNotesOnATie) {
    const BalloonCase cases[] = {
        {"fewer clovers", 10, 80, Currency::CLOVER},
        {"a tie", 40, 40, Currency::GOLD_NOTES},
        {"fewer notes", 90, 20, Currency::GOLD_NOTES},
    };
    Nilo::MapBalloon& balloon = *map->_FreeBalloon;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        profile()._PlayerEconomy.Set(Currency::CLOVER, c.clovers);
        profile()._PlayerEconomy.Set(Currency::GOLD_NOTES, c.notes);
        // The reward is read straight after the balloon is switched on, so it is chosen by the
        // activation, from the amounts set just before. With 10 clovers and 80 notes it is
        // clovers. Switching off at the end of the row makes the next row a new activation.
        balloon.gameObject()->SetActive(true);
        EXPECT_EQ(balloon.rewardType, c.pays);
        balloon.gameObject()->SetActive(false);
    }
}

struct SpeechCase {
    const char* name;
    std::string text;
    std::vector<std::string> pages;
};

TEST_F(MapBuildingsTest, NilosSpeechComesInPagesBrokenBeforeASpace) {
    // The text has 150 + 1 + 80 + 1 + 30 = 262 letters. A page of 200 would cut into the b's, so
    // the first page ends before the space at index 150. The remaining 112 letters fit on the
    // second page, which keeps that space at its start.
    const std::string words = std::string(150, 'a') + " " + std::string(80, 'b') + " " + std::string(30, 'c');
    const SpeechCase cases[] = {
        {"450 letters without a space",
         std::string(450, 'x'),
         {std::string(200, 'x'), std::string(200, 'x'), std::string(50, 'x')}},
        {"a page ends before its last space",
         words,
         {std::string(150, 'a'), " " + std::string(80, 'b') + " " + std::string(30, 'c')}},
        {"short", "Hello there.", {"Hello there."}},
    };
    Nilo::MapSpeech& speech = *map->_MapSpeech;
    const std::string bubble = "Map/MapOverlay/Speech/Bubble";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool okay = false;
        speech.Initialize(c.text, false, [&] { okay = true; });
        for (std::size_t page = 0; page < c.pages.size(); ++page) {
            EXPECT_EQ(speech.tmpText->text(), c.pages[page]) << "page " << page;
            // Just one of the two buttons shows on a page: 450 letters give Next, Next, Okay,
            // while a text of one page shows Okay at once.
            const bool last = page + 1 == c.pages.size();
            EXPECT_EQ(speech.okayButton->gameObject()->activeSelf(), last);
            EXPECT_EQ(speech.nextButton->gameObject()->activeSelf(), !last);
            ASSERT_TRUE(ui.Tap(bubble + (last ? "/Okay" : "/Next")));
        }
        // Okay on the last page both runs the callback given to Initialize and hides the speech.
        EXPECT_TRUE(okay);
        EXPECT_FALSE(speech.gameObject()->activeSelf());
    }

    // An empty text changes nothing of the page on show.
    speech.Initialize("Keep this.", false, nullptr);
    speech.Initialize("", false, nullptr);
    EXPECT_EQ(speech.tmpText->text(), "Keep this.");
    EXPECT_TRUE(speech.okayButton->gameObject()->activeSelf());
}

}  // namespace
