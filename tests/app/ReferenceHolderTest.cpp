/*
 * Drives the hub's registry as its callers would and checks what the player ends up with: the main
 * UI, the selected song, popups, the game selector and the full-screen panels. The shared fixture
 * adds a music controller to the hub and records each SongChange event. A test sets up the profile
 * and catalogue, calls the registry, and reads the profile, the events or the UI by path. Song
 * changes are there when the call returns, while fades and popups need the engine stepped before
 * they can be checked.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/HubTest.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "player/DecorationItem.h"
#include "player/LocalSaveFunctions.h"
#include "player/SaveManager.h"
#include "player/Song.h"

namespace {

using namespace engine;
using Nilo::PlayerProfile;
using Nilo::ReferenceHolder;
using Nilo::Song;
using testing_support::UiDriver;

constexpr const char* kGotSong = "PopupCanvas/PopupParent/GotSong";
constexpr const std::string_view kDefault = PlayerProfile::DefaultSong;

// The base for all tests here: the hub from HubTest plus a music controller with its own audio
// source. It records the ids told through SongChange in order, repeats included.
class ReferenceHolderTest : public testing_support::HubTest {
protected:
    ReferenceHolderTest() {
        GameObject* music = GameObject::Create("Music");
        auto* source = music->AddComponent<AudioSource>();
        // Keeps the source silent until a test asks for a song.
        source->playOnAwake = false;
        // The local object has the same name as the member, so the member needs "this->".
        this->music = music->AddComponent<Nilo::MusicController>();
        this->music->_BGM = source;
        // SongChange is static and the subscription is not tied to this fixture. The callback
        // therefore holds its own share of the list and does not capture "this", so a late event
        // cannot reach a destroyed fixture.
        songChanges = std::make_shared<std::vector<std::string>>();
        ReferenceHolder::SongChange.SubscribeForever(
            [changes = songChanges](std::string id) { changes->push_back(std::move(id)); });
    }

    // The catalogue holds exactly these songs (clip "music/<id>"), shuffled unless listed.
    void Catalogue(const std::vector<std::string>& ids, const std::set<std::string>& noShuffle = {}) {
        auto songs = Nilo::SongsManager::Instance();
        // Clearing first means that even the default song is absent unless a test lists it.
        songs->_AllItems.clear();
        for (const auto& id : ids) {
            auto song = std::make_shared<Song>();
            song->Id = id;
            song->ItemName = "Song " + id;
            song->Clip = "music/" + id;
            song->CanShuffle = !noShuffle.contains(id);
            songs->_AllItems.push_back(std::move(song));
        }
    }
    // Callers dereference the result at once, so ask only for ids given to Catalogue.
    std::shared_ptr<Song> SongOf(const std::string& id) {
        return Nilo::SongsManager::Instance()->GetSongById(id);
    }
    bool GotSongShown() const { return Shown(UiDriver::Find(kGotSong)); }
    CanvasGroup& SafeGroup() { return *registry->_Safe->GetComponent<CanvasGroup>(); }

    Ref<Nilo::MusicController> music;
    std::shared_ptr<std::vector<std::string>> songChanges;
};

TEST_F(ReferenceHolderTest, TheHubBuildsWholeAndTheRegistryIsKeptAcrossLoads) {
    // Covers the building of the hub as well, which is done before the test body starts.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_FALSE(log.Contains("localization key"));
    EXPECT_TRUE(MapShown());
    EXPECT_TRUE(HudShown());

    SceneManager::LoadScene("Boot");
    Step();
    EXPECT_TRUE(registry);
    // The registry outlives the load, but the map belonged to the hub scene, so the reference to
    // it is now empty.
    EXPECT_FALSE(registry->_Map);
}

// ---- main UI ----

TEST_F(ReferenceHolderTest, OpeningTheMainUIDuringItsCloseLeavesItOpen) {
    std::vector<std::string> calls;
    registry->CloseMainUI(false, [&] { calls.push_back("closed"); });
    // Input is cut off as soon as the close begins, well before the UI has faded.
    EXPECT_FALSE(SafeGroup().interactable());
    StepSeconds(0.3);
    // Comes 0.3 s into the close. The close must be dropped together with its callback: if it ran
    // on, it would hide the UI again and add "closed" to the list.
    registry->OpenMainUI([&] { calls.push_back("opened"); });
    EXPECT_TRUE(SafeGroup().interactable());
    StepSeconds(1);
    EXPECT_TRUE(HudShown());
    EXPECT_FLOAT_EQ(SafeGroup().alpha(), 1);
    EXPECT_FLOAT_EQ(registry->_Safe->transform.localScale.x, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
    EXPECT_TRUE(ui.IsTappable("HubCanvas/Main/Safe/Shop"));

    // And the other way round: a close during the open ends closed.
    registry->CloseMainUI(true);
    // Opening from fully closed leaves an animation for the next close to interrupt 0.2 s later.
    // "opened again" must not arrive, so the list still holds only the first "opened".
    registry->OpenMainUI([&] { calls.push_back("opened again"); });
    StepSeconds(0.2);
    registry->CloseMainUI(false);
    StepSeconds(1);
    EXPECT_FALSE(HudShown());
    EXPECT_FLOAT_EQ(SafeGroup().alpha(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
}

TEST_F(ReferenceHolderTest, AQuickCloseHidesAtOnceAndThenCallsBack) {
    bool hiddenWhenCalled = false;
    // No frame is stepped, so hiding and callback both happen inside the call, in that order. The
    // flag starts as false, so it also shows that the callback ran at all.
    registry->CloseMainUI(true, [&] { hiddenWhenCalled = !HudShown(); });
    EXPECT_TRUE(hiddenWhenCalled);
    EXPECT_FLOAT_EQ(registry->_Safe->transform.localScale.x, ReferenceHolder::MainUIClosedScale);
    EXPECT_FALSE(ui.IsTappable("HubCanvas/Main/Safe/Shop"));
}

// ---- songs ----

struct WalkCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    std::string name;
    // The walk follows the order of this list.
    std::vector<std::string> owned;
    // Songs that the walk passes over; all others in the catalogue can be shuffled.
    std::set<std::string> noShuffle;
    std::string selected;
    // True walks forward through the owned songs, false walks back.
    bool next;
    std::string expected;
};

// GoogleTest finds this by the argument's type and prints the case's name on a failure in place of
// its raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class MusicWalkTest : public ReferenceHolderTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(MusicWalkTest, TheNextShuffledOwnedSongPlays) {
    const WalkCase& c = GetParam();
    // "D" is known but not owned in these cases, and "X" is not in the catalogue at all. The
    // default song must be listed for the cases that fall back to it.
    Catalogue({"A", "B", "C", "D", std::string(kDefault)}, c.noShuffle);
    profile()._SongsOwned = c.owned;
    profile()._SelectedSong = c.selected;

    registry->GetMusicClip(c.next);
    EXPECT_EQ(profile()._SelectedSong, c.expected);
    EXPECT_EQ(music->currentClip(), "music/" + c.expected);
    // Exactly one event for each call, carrying the new id.
    EXPECT_EQ(*songChanges, (std::vector<std::string>{c.expected}));
}

// A string_view does not turn into a std::string by itself, and the cases hold strings.
const std::string kDefaultId{kDefault};

// With A, B and C owned and B selected, a step forward gives C. If B and C are not shuffled, C is
// passed over and the walk wraps round to A. If only B is shuffled, the walk passes C and A and
// ends on B again. With none shuffled, the first owned song is taken. A selection that is not
// owned counts as standing at the first song, so D going forward gives B. No owned songs, or an
// owned id the catalogue does not know, leads to the default.
INSTANTIATE_TEST_SUITE_P(
    Walks, MusicWalkTest,
    ::testing::Values(
        WalkCase{"NextSkipsSongsThatAreNotShuffled", {"A", "B", "C"}, {"B", "C"}, "B", true, "A"},
        WalkCase{"NoneShuffledTakesTheFirstOwned", {"A", "B", "C"}, {"A", "B", "C"}, "B", true, "A"},
        WalkCase{"NextSteps", {"A", "B", "C"}, {}, "B", true, "C"},
        WalkCase{"PreviousSteps", {"A", "B", "C"}, {}, "B", false, "A"},
        WalkCase{"PreviousWrapsRound", {"A", "B", "C"}, {}, "A", false, "C"},
        WalkCase{"TheSelectedSongComesLast", {"A", "B", "C"}, {"A", "C"}, "B", true, "B"},
        WalkCase{"ASelectionNotOwnedStartsAtTheFirst", {"A", "B", "C"}, {}, "D", true, "B"},
        WalkCase{"NoOwnedSongsTakesTheDefault", {}, {}, "A", true, kDefaultId},
        WalkCase{"AnUnknownSongTakesTheDefault", {"X"}, {}, "X", true, kDefaultId}),
    [](const auto& info) { return info.param.name; });

TEST_F(ReferenceHolderTest, WithoutTheDefaultSongNothingPlaysAndTheSelectionStays) {
    // Nothing is owned, so the walk needs the default song, which this catalogue lacks. The failed
    // call must change nothing: no selection, no clip, no event, only a line in the log.
    Catalogue({"A"});
    profile()._SongsOwned.clear();
    profile()._SelectedSong = "A";
    const std::string before = music->currentClip();
    registry->GetMusicClip(true);
    EXPECT_EQ(profile()._SelectedSong, "A");
    EXPECT_EQ(music->currentClip(), before);
    EXPECT_TRUE(songChanges->empty());
    EXPECT_TRUE(log.Contains("default song"));
}

TEST_F(ReferenceHolderTest, TheNextSongRestartsEvenWhenItIsTheOneThatPlays) {
    Catalogue({"A"});
    profile()._SongsOwned = {"A"};
    profile()._SelectedSong = "A";
    // With one owned song both directions lead back to it. The second event shows that the walk
    // announces a song again even if it is already playing.
    registry->GetMusicClip(true);
    registry->GetMusicClip(false);
    EXPECT_EQ(*songChanges, (std::vector<std::string>{"A", "A"}));
}

// Adds what a grant needs beyond the hub: an App, a SaveManager and a logged-in player, without
// whom a save is refused. The player owns and has selected "A", so "B" is the new song.
class NewSongTest : public ReferenceHolderTest {
protected:
    NewSongTest() {
        GameObject* app = GameObject::Create("App");
        app->AddComponent<Nilo::App>();
        app->AddComponent<Vesko::SaveManager>();
        Nilo::App::isLoggedIn = true;
        Catalogue({"A", "B"});
        profile()._SongsOwned = {"A"};
        profile()._SelectedSong = "A";
        // Opened so that the tests can tell a grant, which closes it, from a plain selection,
        // which leaves it open.
        registry->_GameSelector->SetActive(true);
        Step();
    }
    // Reads the profile back from the local save, so it shows what was stored and not what is in
    // memory.
    static std::string StoredProfile() {
        return Nilo::LocalSaveFunctions::Load({"PlayerProfile"})["PlayerProfile"].text;
    }
};

TEST_F(NewSongTest, ANewSongIsGrantedSavedPlayedAndShown) {
    registry->ShowNewSong(*SongOf("B"), false, false);
    EXPECT_EQ(profile()._SongsOwned, (std::vector<std::string>{"A", "B"}));
    // The quotes are part of the search, so only a whole JSON string "B" matches and not a letter
    // inside another word. The save is already there before any frame is stepped.
    EXPECT_NE(StoredProfile().find("\"B\""), std::string::npos);
    EXPECT_EQ(profile()._SelectedSong, "B");
    EXPECT_EQ(music->currentClip(), "music/B");
    EXPECT_EQ(*songChanges, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(Shown(registry->_GameSelector));

    StepSeconds(1.2);
    EXPECT_TRUE(GotSongShown());
    EXPECT_EQ(UiDriver::ReadText(std::string(kGotSong) + "/Frame/Title"), "New Song!");
    EXPECT_EQ(UiDriver::ReadText(std::string(kGotSong) + "/Frame/Description"), "What a cool new song!");
    // It closes itself 2.5 s after it showed, then fades out.
    StepSeconds(1.2);
    EXPECT_TRUE(GotSongShown());
    // The check before this one is 2.4 s after the call, too early for the popup's 2.5 s to be
    // over. This step ends 3.9 s after the call, which leaves time for the fade as well.
    StepSeconds(1.5);
    EXPECT_FALSE(GotSongShown());
}

TEST_F(NewSongTest, AnOwnedSongIsOnlySelectedUnlessForced) {
    Nilo::App::isLoggedIn = false;  // any save would be refused, and say so
    // The song is already owned, so there is no grant, no save and no popup, and the selector
    // stays open. The song is still selected and played.
    registry->ShowNewSong(*SongOf("A"), false, false);
    EXPECT_EQ(profile()._SongsOwned, (std::vector<std::string>{"A"}));
    EXPECT_TRUE(Shown(registry->_GameSelector));
    StepSeconds(1.2);
    EXPECT_FALSE(GotSongShown());
    EXPECT_EQ(music->currentClip(), "music/A");

    // The song that plays is not restarted, and no change is told.
    const auto changes = songChanges->size();
    // The second argument forces the popup for an owned song. It does not add the song to the
    // owned list a second time.
    registry->ShowNewSong(*SongOf("A"), true, false);
    EXPECT_EQ(songChanges->size(), changes);
    StepSeconds(1.2);
    EXPECT_TRUE(GotSongShown());
    EXPECT_EQ(profile()._SongsOwned, (std::vector<std::string>{"A"}));
}

// ---- rate-us ----

struct RateUsCase {
    std::string name;
    int hoursSinceShown;  // negative: never shown
    // Only the number matters; the test fills the list with equal ids.
    int songsOwned;
    bool hasRated;
    bool opens;
};

void PrintTo(const RateUsCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs the rate-us cases on a fake clock, so that the hours since the last prompt are exact.
class RateUsTest : public ReferenceHolderTest, public ::testing::WithParamInterface<RateUsCase> {
protected:
    // The clock source is shared by the whole process, so leaving the fake one in place would
    // reach into later tests.
    ~RateUsTest() override { Clock::ResetSource(); }
};

TEST_P(RateUsTest, ThePromptWaitsTwoDaysAndNeedsTwoSongs) {
    const RateUsCase& c = GetParam();
    auto clock = std::make_shared<FakeClock>();
    Clock::SetSource(clock);
    // A negative value leaves the time unset, which stands for a prompt that was never shown.
    if (c.hoursSinceShown >= 0)
        Nilo::App::m_PlayerLocalProfile->_RateUsShownTime =
            Clock::LocalNow() - TimeSpan::FromHours(c.hoursSinceShown);
    profile()._SongsOwned.resize(c.songsOwned, "song");
    profile()._HasRated = c.hasRated;

    registry->TryOpenRateUs();
    StepSeconds(1.2);
    EXPECT_EQ(Shown(UiDriver::Find("PopupCanvas/PopupParent/RateUs")), c.opens);
    // Opening the prompt stamps the current time, so the two days start over. The times can be
    // compared exactly because the fake clock does not move on between the stamp and this check.
    if (c.opens) {
        EXPECT_EQ(*Nilo::App::m_PlayerLocalProfile->_RateUsShownTime, Clock::LocalNow());
    }
}

// 47 hours is too soon and exactly 48 is enough, so the limit itself counts as passed. The last
// two cases were never shown before, so only the song count or the earlier rating can hold the
// prompt back.
INSTANTIATE_TEST_SUITE_P(Prompts, RateUsTest,
                         ::testing::Values(RateUsCase{"NeverShown", -1, 2, false, true},
                                           RateUsCase{"FortySevenHoursAgo", 47, 5, false, false},
                                           RateUsCase{"FortyEightHoursAgo", 48, 5, false, true},
                                           RateUsCase{"OneSongOnly", -1, 1, false, false},
                                           RateUsCase{"AlreadyRated", -1, 5, true, false}),
                         [](const auto& info) { return info.param.name; });

// ---- not enough currency ----

TEST_F(ReferenceHolderTest, TheNotEnoughPopupsSetHaveAgainstCost) {
    // 1234 is more than the price of 50, and the popup opens all the same: the registry does not
    // compare the two, so that is up to its caller.
    profile()._PlayerEconomy.Set(Nilo::Enums::Currency::GOLD_NOTES, 1234);
    profile()._PlayerEconomy.Set(Nilo::Enums::Currency::CLOVER, 12);
    Nilo::Item hat;
    hat.ItemName = "Hat";
    hat.Price = 50;
    registry->OpenNeedGoldNotesMenu(hat);
    Nilo::DecorationItem bench;
    bench.setName = "garden_bench";
    // The last value, 50, is the price the popup shows. Both popups are asked for in the same
    // frame, and this one is read after the first has been closed.
    registry->OpenNeedCloversMenu(bench, {"bench_oak", "guid", "icon", 50});

    StepSeconds(1.2);
    EXPECT_EQ(UiDriver::ReadText("PopupCanvas/PopupParent/NotEnoughGoldNotes/Frame/Quantity"), "1,234/50");
    EXPECT_TRUE(Shown(UiDriver::Find("PopupCanvas/PopupParent/NotEnoughGoldNotes/Frame/Play")));
    ASSERT_TRUE(ui.Tap("PopupCanvas/PopupParent/NotEnoughGoldNotes/Frame/Close"));
    StepSeconds(1.5);
    // The two popups format differently: gold notes have no spaces around the slash, clovers do.
    EXPECT_EQ(UiDriver::ReadText("PopupCanvas/PopupParent/NotEnoughClovers/Frame/Quantity"), "12 / 50");
}

// ---- game selector ----

TEST_F(ReferenceHolderTest, TheSelectorPointsAtAGameUntilThePlayerFollows) {
    int followed = 0;
    // OpenGameSelector only returns a routine, so it has to be started to do anything. The last
    // argument is called when the player taps the game pointed at.
    registry->StartRoutine(registry->OpenGameSelector(Nilo::Enums::MainGames::WordPuzzles, -1, false, true,
                                                      [&] { ++followed; }));
    StepSeconds(1.2);  // the cards scroll to it first
    const std::string selector = "HubCanvas/Screens/GameSelector";
    const std::string cards = selector + "/Cards/Words";
    // The pointing hand is a copy beside its hidden template.
    auto handShown = [&] {
        GameObject* root = UiDriver::Find(selector);
        // Goes through all children and asks for an active one, so a hidden object called "Hand"
        // does not end the search early.
        for (int i = 0; i < root->childCount(); ++i)
            if (root->GetChild(i)->name == "Hand" && root->GetChild(i)->activeSelf()) return true;
        return false;
    };
    EXPECT_TRUE(handShown());
    EXPECT_TRUE(Shown(UiDriver::Find(selector + "/Fade")));
    EXPECT_FALSE(ui.IsTappable(cards + "/WordSearch/Info"));  // under the fade
    // The card pointed at can be tapped although the fade blocks the others. The tap reports back
    // once and clears both hand and fade.
    ASSERT_TRUE(ui.Tap(cards + "/WordPuzzles/Play"));
    EXPECT_EQ(followed, 1);
    EXPECT_FALSE(handShown());
    EXPECT_EQ(registry->_CurrentWordGame, Nilo::Enums::MainGames::WordPuzzles);  // and the game starts
    EXPECT_FALSE(Shown(UiDriver::Find(selector + "/Fade")));
}

// ---- full-screen registry and state ----

TEST_F(ReferenceHolderTest, ClosingEveryFullScreenReachesEachAlthoughEachLeavesTheList) {
    std::vector<Ref<GameObject>> panels;
    for (const char* name : {"Studio", "Closet", "Library"}) {
        GameObject* panel = GameObject::Create(name);
        registry->AddFullScreen(panel);
        panels.emplace_back(panel);
    }
    registry->_IAPShop->SetActive(true);  // its activator registers it
    // The three panels added by hand and the shop make four.
    EXPECT_EQ(registry->_FullScreen.size(), 4u);
    EXPECT_TRUE(registry->AnyOtherFullscreenOpen());

    // The shop takes itself off the list while the list is being worked through. A plain loop over
    // the live list could skip an entry or use an invalid iterator there, so every panel is
    // checked below.
    registry->CloseAllFullscreen();
    for (const auto& panel : panels) EXPECT_FALSE(panel->activeSelf()) << panel->name;
    EXPECT_FALSE(Shown(registry->_IAPShop));
    EXPECT_EQ(registry->_FullScreen.size(), 3u);  // the plain panels have no activator
    // Three entries are still listed, so the answer depends on whether a panel is active and not
    // on the list's length.
    EXPECT_FALSE(registry->AnyOtherFullscreenOpen());
}

TEST_F(ReferenceHolderTest, OnlyTheFullScreenStatesHideTheMapAndHomeBringsItBack) {
    registry->SetGameState(Nilo::Enums::GameState::Studio);
    EXPECT_TRUE(MapShown());
    registry->SetGameState(Nilo::Enums::GameState::IAPShop);
    EXPECT_FALSE(MapShown());
    // Stands in for a popup left over from a finished level. Going home from a hidden map shows
    // the map and destroys it.
    registry->_LevelCompletePopupObj = GameObject::Create("LevelComplete");
    registry->SetGameState(Nilo::Enums::GameState::Home);
    EXPECT_TRUE(MapShown());
    // The reference is checked after a frame, which gives the destruction time to complete.
    Step();
    EXPECT_FALSE(registry->_LevelCompletePopupObj);

    // With the map already shown, home leaves everything alone.
    registry->_LevelCompletePopupObj = GameObject::Create("LevelComplete");
    registry->SetGameState(Nilo::Enums::GameState::Home);
    Step();
    EXPECT_TRUE(registry->_LevelCompletePopupObj);
}

}  // namespace
