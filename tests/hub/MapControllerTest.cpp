// The hub map's controller on the hub as the scene builds it: what an arrival does, the keyed
// queue, the place presentations, the marker, the balloons and the glide to the games.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/HubTest.h"
#include "hub/map/MapBalloon.h"
#include "hub/map/MapBuilding.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"

namespace {

using Nilo::MapController;
using Place = Nilo::Enums::MapLocations;

constexpr const char* kSpeech = "Map/MapOverlay/Speech";
constexpr const char* kOkay = "Map/MapOverlay/Speech/Bubble/Okay";
constexpr const char* kPopupOkay = "PopupCanvas/PopupParent/GenericPopup/Frame/CTA";

// Most tests here empty _NewlyUnlocked, set up the profile or the queue, and call Arrive. The hub
// is already up when the fixture takes the controller, so each Arrive is a further arrival in the
// same run, and state that lasts for the run carries over between them.
class MapControllerTest : public testing_support::HubTest {
protected:
    MapControllerTest() { map = MapController::Instance(); }

    // The map hidden by a screen and shown again.
    void Arrive() {
        registry->_Map->SetActive(false);
        registry->_Map->SetActive(true);
        // A tenth of a second lets the arrival do its work but is too short for a presentation's
        // speech, which the tests wait for with 1.1 seconds more.
        StepSeconds(0.1);
    }
    // A player without a name gets onboarding in place of the arrival, so tests that expect a
    // presentation call this first.
    void Name() { profile()._User.Username = "Tester"; }
    bool SpeechShown() const { return Shown(engine::Ref<engine::GameObject>(ui.Find(kSpeech))); }
    std::string Speech() const { return ui.ReadText(std::string(kSpeech) + "/Bubble/Text"); }
    static std::string Building(const char* place) {
        return std::string("Map/MapCanvas/") + place + "/Building";
    }
    // The presentation under way: past its wait, Okay under the speech, then the place.
    void FinishPresentation(const char* place) {
        // The order is fixed: the place does not answer until Okay has been tapped under its
        // speech. A failed ASSERT in here leaves only this helper, and the test goes on after the
        // call.
        StepSeconds(1.1);
        ASSERT_TRUE(ui.Tap(kOkay));
        Step();
        ASSERT_TRUE(ui.Tap(Building(place)));
        Step();
    }
    // What the tapped place opened, closed again: its screen, or its "coming soon" message.
    void CloseWhatOpened() {
        StepSeconds(1);
        // What opens depends on the place, so each way out is tapped only if it can be. The waits
        // before and after give the screen time to open and the map time to come back.
        if (ui.IsTappable("HubCanvas/Screens/Shop/Close")) ui.Tap("HubCanvas/Screens/Shop/Close");
        for (const char* close : {"HubCanvas/Screens/ClawMachine/Back", "HubCanvas/Screens/Studio/Close"})
            if (ui.IsTappable(close)) ui.Tap(close);
        if (ui.IsTappable(kPopupOkay)) ui.Tap(kPopupOkay);
        StepSeconds(1);
    }
    // This reads whether the building's button is enabled, which a presentation switches; it does
    // not tell whether the place is unlocked.
    bool Answers(const char* place) const { return map->BuildingAt(EnumOf(place))->_BuildingBtn->enabled(); }
    // The name must be spelled as in the enum, since the parsed value is used without a check. The
    // same word also names the building's node in the scene.
    static Place EnumOf(const char* place) { return *engine::EnumNames<Place>::Parse(place); }
    // Enough songs to open the studio.
    void OwnEighteenSongs() {
        auto songs = Nilo::SongsManager::Instance();
        // Songs already owned are kept and skipped, and the list is filled up to 18: a player with
        // 5 gets 13 more, none of them twice.
        auto& owned = profile()._SongsOwned;
        for (const auto& song : songs->_AllItems) {
            if (owned.size() >= 18) break;
            if (std::find(owned.begin(), owned.end(), song->Id) == owned.end()) owned.push_back(song->Id);
        }
    }

    engine::Ref<MapController> map;
    // The queued actions write their names here in the order they run.
    std::vector<std::string> ran;
};

// One row of the arrival table: keys is how many actions are queued, and ran lists those expected
// after a single arrival, not after the whole queue.
struct ArrivalCase {
    const char* name;
    bool named;
    bool placeWaiting;
    int keys;
    bool presents;
    std::vector<std::string> ran;
};

TEST_F(MapControllerTest, AnArrivalPresentsOnePlaceOrRunsOneQueuedAction) {
    const ArrivalCase cases[] = {
        {"nothing to present: the first key", true, false, 2, false, {"key 0"}},
        {"a place waits: the keys wait too", true, true, 2, true, {}},
        {"a player without a name meets onboarding, not the arrival", false, true, 1, false, {}},
        {"nothing queued", true, false, 0, false, {}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ran.clear();
        map->_NewlyUnlocked.clear();
        profile()._User.Username = c.named ? "Tester" : "";
        // The waiting place is added after the list was emptied, so at most the shop can be
        // presented in a row.
        if (c.placeWaiting) map->AddNewlyUnlocked(Place::Shop);
        // The row number is part of the key because a key counts as used for the whole run: a
        // plain "key 0" would be refused from the second row on. The action copies k, as it runs
        // after this loop has ended.
        for (int k = 0; k < c.keys; ++k)
            map->EnqueueFunction([this, k] { ran.push_back("key " + std::to_string(k)); },
                                 "row " + std::to_string(row) + " key " + std::to_string(k));
        Arrive();
        EXPECT_EQ(map->presenting(), c.presents);
        // In the first row two actions are queued and only "key 0" has run; "key 1" is still
        // waiting and is drained at the end of the row.
        EXPECT_EQ(ran, c.ran);
        if (c.presents) {
            // The presentation has to be finished before the next row, which would otherwise start
            // with the map still held by it.
            FinishPresentation("Shop");
            EXPECT_FALSE(map->presenting());
            CloseWhatOpened();
            EXPECT_TRUE(HudShown()) << "the map is given back";
            EXPECT_TRUE(Answers("School"));
        }
        // The rest of the queue, one an arrival.
        while (map->queuedCount() > 0) map->ProcessFunctionQueue();
        ++row;
    }
}

TEST_F(MapControllerTest, AKeyIsTakenOnceForTheRunEvenAfterItsActionRan) {
    map->_NewlyUnlocked.clear();
    int runs = 0;
    map->EnqueueFunction([&] { ++runs; }, "Gift");
    map->EnqueueFunction([&] { ++runs; }, "Gift");
    Arrive();
    EXPECT_EQ(runs, 1);
    map->EnqueueFunction([&] { ++runs; }, "Gift");
    // This arrival is the real proof for both repeats. The first one runs a single action anyway,
    // so a second "Gift" wrongly left in the queue would run only now and make the count 2.
    Arrive();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(map->WasKeyUsed("Gift"));
}

TEST_F(MapControllerTest, TwoPlacesArePresentedOneAtATimeWithTheirSpeechAndFlags) {
    Name();
    OwnEighteenSongs();
    // Cleared so that the check after the tap shows that the presentation itself sets the flag.
    profile()._ClawMachineTut = false;  // not met yet
    map->_NewlyUnlocked.clear();
    map->AddNewlyUnlocked(Place::ClawMachine);
    map->AddNewlyUnlocked(Place::Library);
    map->AddNewlyUnlocked(Place::ClawMachine);  // already waiting
    // Adding the claw machine again neither lengthens the list nor moves it behind the library: it
    // is still presented first.
    EXPECT_EQ(map->_NewlyUnlocked.size(), 2u);

    Arrive();
    StepSeconds(1.1);
    EXPECT_TRUE(SpeechShown());
    EXPECT_EQ(Speech(), "The claw machine is open! Use your tickets to catch toys for the shelf.");
    // While the speech is up even the presented building is off, the HUD is hidden and the map
    // cannot be dragged. Okay then switches on that one building, and the tap on it gives the
    // camera back.
    EXPECT_FALSE(Answers("ClawMachine"));
    EXPECT_FALSE(HudShown());
    EXPECT_FALSE(Nilo::MapDragCamera::Instance()->enabled());
    ASSERT_TRUE(ui.Tap(kOkay));
    Step();
    EXPECT_FALSE(Answers("School")) << "only the presented place answers";
    EXPECT_TRUE(Answers("ClawMachine"));
    ASSERT_TRUE(ui.Tap(Building("ClawMachine")));
    Step();
    EXPECT_TRUE(profile()._ClawMachineTut);
    // Each place has its own flag: the library is still waiting, so the claw machine's tap must
    // leave this one unset.
    EXPECT_FALSE(profile()._LibraryTut);
    EXPECT_TRUE(Nilo::MapDragCamera::Instance()->enabled());
    CloseWhatOpened();  // the machine's screen

    // The next one waits for the next arrival (or re-check).
    MapController::CheckButtonStatus.Raise();
    StepSeconds(0.1);
    // The presentation counts as under way before its speech appears; FinishPresentation waits for
    // the speech.
    EXPECT_TRUE(map->presenting());
    FinishPresentation("Library");
    EXPECT_TRUE(profile()._LibraryTut);
}

TEST_F(MapControllerTest, ARecheckDuringAPresentationWaitsForItsEnd) {
    Name();
    profile()._ClawMachineTut = false;  // not met yet
    map->_NewlyUnlocked.clear();
    map->AddNewlyUnlocked(Place::ClawMachine);
    map->AddNewlyUnlocked(Place::Library);
    Arrive();
    StepSeconds(1.1);
    ASSERT_EQ(Speech(), "The claw machine is open! Use your tickets to catch toys for the shelf.");
    // A popup closing meanwhile raises the re-check: the first presentation keeps its speech.
    MapController::CheckButtonStatus.Raise();
    MapController::CheckButtonStatus.Raise();
    // This is longer than the wait before a speech, so a second presentation started by the
    // re-checks would have replaced the text by now.
    StepSeconds(1.5);
    EXPECT_EQ(Speech(), "The claw machine is open! Use your tickets to catch toys for the shelf.");
    ASSERT_TRUE(ui.Tap(kOkay));
    Step();
    ASSERT_TRUE(ui.Tap(Building("ClawMachine")));
    EXPECT_TRUE(profile()._ClawMachineTut) << "its flag is set";
    CloseWhatOpened();
    // Then the re-check asked for meanwhile presents the next place.
    StepSeconds(1.2);
    // The test raises no further re-check after the tap. The step of 1.2 seconds covers the wait
    // before the library's speech.
    EXPECT_TRUE(map->presenting());
    EXPECT_EQ(Speech(),
              "The library is open! Draw and paint the pages of the storybooks with your pencils and "
              "paintbrushes.");
}

TEST_F(MapControllerTest, AClosetWaitingInLineIsNotPresentedOnceItsLessonWasHadInTheCloset) {
    Name();
    // The learned case comes first because it leaves nothing under way; the other ends with its
    // presentation still open and so has to be the last.
    for (bool learned : {true, false}) {
        SCOPED_TRACE(learned ? "learned in the closet meanwhile" : "not learned");
        map->_NewlyUnlocked.clear();
        map->AddNewlyUnlocked(Place::Closet);
        // The flag is set after the closet has joined the list, so the lesson has to be looked at
        // on arrival and not only when the place is added.
        profile()._GoldNoteTut = learned;
        Arrive();
        StepSeconds(1.1);
        EXPECT_EQ(map->presenting(), !learned);
        EXPECT_EQ(SpeechShown(), !learned);
        // The list is empty in both cases: a closet already learned is dropped, and a presented
        // one is taken out when its presentation starts, before any tap.
        EXPECT_TRUE(map->_NewlyUnlocked.empty());
    }
}

TEST_F(MapControllerTest, BalloonsComeEveryFourthArrivalTheFreeOneFirstAndOncePerRun) {
    map->_NewlyUnlocked.clear();
    auto& device = *Nilo::App::m_PlayerLocalProfile;
    // Three visits are already counted, so the next arrival is the fourth: it shows a balloon and
    // sets the count back to 0.
    device._MapVisits = 3;
    device._BalloonsShown = 0;
    Arrive();
    EXPECT_TRUE(map->_FreeBalloon->gameObject()->activeSelf());
    EXPECT_EQ(device._MapVisits, 0);
    EXPECT_EQ(device._BalloonsShown, 1);

    // These three arrivals bring the count from 0 to 3 without completing a cycle; the one after
    // them is the fourth again.
    for (int i = 0; i < 3; ++i) Arrive();
    EXPECT_EQ(device._MapVisits, 3);
    Arrive();
    EXPECT_FALSE(map->_FreeBalloon->gameObject()->activeSelf());
    int shown = 0;
    // activeSelf is added as 0 or 1, so the sum is the number of balloons on show.
    for (const auto& balloon : map->_Balloons) shown += balloon->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << "the rewarded balloon nearest to Nilo";
    EXPECT_EQ(device._BalloonsShown, 2);

    // A new cycle in the same run: the free balloon was seen, a rewarded one comes instead.
    device._BalloonsShown = 0;
    device._MapVisits = 3;
    Arrive();
    // Setting the stored counters back does not bring the free balloon again, so having seen it in
    // this run does not hang on _BalloonsShown alone.
    EXPECT_FALSE(map->_FreeBalloon->gameObject()->activeSelf());
}

TEST_F(MapControllerTest, AProfileOfTheOlderVersionIsMovedOnOnce) {
    map->_NewlyUnlocked.clear();
    profile()._IsNewAccount = false;
    profile()._SaveVersion = 7;
    Arrive();
    EXPECT_EQ(profile()._SaveVersion, Nilo::PlayerProfile::CurrentSaveVersion);
    profile()._IsNewAccount = true;
    // The first half has moved the version on, so it is set back to 7. The account flag is then
    // the only difference between the two arrivals.
    profile()._SaveVersion = 7;
    Arrive();
    EXPECT_EQ(profile()._SaveVersion, 7) << "a new account has nothing to move on";
}

TEST_F(MapControllerTest, AnArrivalRightAfterTheGlideToTheGamesLeavesTheCameraBe) {
    map->_NewlyUnlocked.clear();
    auto camera = Nilo::MapDragCamera::Instance();
    map->GotoGameSection(false);
    registry->_Map->SetActive(false);  // the selector, opened on the way
    EXPECT_FALSE(map->cameraMoving) << "cleared when the map hides";
    // The glide is asked for again while the map is hidden, so that the showing below follows
    // directly on it.
    map->GotoGameSection(true);
    StepSeconds(0.1);
    const engine::Vec3 at = camera->transform().position();
    registry->_Map->SetActive(true);
    StepSeconds(0.1);
    // An arrival that moved the camera would show within the tenth of a second just stepped, and
    // the exact comparison allows no drift.
    EXPECT_EQ(camera->transform().position(), at);
    EXPECT_TRUE(camera->enabled());
}

TEST_F(MapControllerTest, NiloWaitsAtTheTeaShopForAPlaceWithoutABuilding) {
    map->_NewlyUnlocked.clear();
    // The capture has to exist before the arrival, which is when the warning is logged.
    engine::LogCapture log;
    Nilo::App::m_PlayerLocalProfile->_LastMapLocation = Place::Treehouse;
    Arrive();
    EXPECT_EQ(map->_NiloLocation->gameObject()->parent(),
              map->BuildingAt(Place::BobaShop)->_LocationPosition->gameObject());
    EXPECT_TRUE(log.Contains("Treehouse has no building", engine::LogLevel::Warning));
    // The fallback is written to the profile too, so the stored place is again one that has a
    // building.
    EXPECT_EQ(Nilo::App::m_PlayerLocalProfile->_LastMapLocation, Place::BobaShop);

    ASSERT_TRUE(ui.Tap(Building("School")));
    EXPECT_EQ(Nilo::App::m_PlayerLocalProfile->_LastMapLocation, Place::School) << "a tap moves Nilo";
}

}  // namespace
