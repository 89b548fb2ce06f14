// The studio in the game as the program starts it: reached from the hub, songs chosen, previewed
// and bought, the shuffle flag kept across a restart.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "player/Song.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::Enums::Currency;
using testing_support::UiDriver;

constexpr const char* kStudio = "HubCanvas/Screens/Studio";
constexpr const char* kEveryday = "HubCanvas/Screens/Studio/Options/Melodies of Life/Content/";
constexpr const char* kPlayerTitle = "HubCanvas/Screens/Studio/Miniplayer/SongTitle";

class StudioRealGameTest : public testing_support::RealGameTest {
protected:
    // The catalogue's song of that name; kept, so that it reads as well while the game is down.
    std::shared_ptr<const Nilo::Song> SongNamed(const std::string& name) {
        auto& song = songs_[name];
        if (!song)
            for (const auto& item : Nilo::SongsManager::Instance()->_AllItems)
                if (item->ItemName == name) song = item;
        return song;
    }
    static AudioSource& Music() { return *Nilo::MusicController::Instance()->_BGM; }
    static std::string PlayingClip() { return Music().clip() ? Music().clip()->name : std::string(); }
    bool Tap(const std::string& path) {
        const bool tapped = game.ui().Tap(path);
        game.StepSeconds(0.3);
        return tapped;
    }

    // A player with a song won in a prize game (18 in all, so the studio is open) who has seen the
    // studio's lesson and every place's presentation, and saved these gold notes: a new start.
    void StartWithTheStudioOpen(int goldNotes = 0) {
        game.StartToHub();
        App::m_PlayerProfile->_SongsOwned.push_back(SongNamed("Ice Cafe")->Id);
        App::m_PlayerProfile->_StudioTut = true;
        game.SkipMapPresentations();
        Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, goldNotes, false);
        game.CloseWindow();
        game.StartToHub();
    }

private:
    std::map<std::string, std::shared_ptr<const Nilo::Song>> songs_;
};

TEST_F(StudioRealGameTest, ChoosePreviewBuyAndShuffleSongsThenFindThemAgainAfterARestart) {
    // A player with 18 songs who has seen the studio's lesson and saved 2000 gold notes.
    StartWithTheStudioOpen(2000);
    for (const char* name : {"Ice Cafe", "Clover Carousel", "Honey Bee", "Lantern Walk"})
        ASSERT_TRUE(SongNamed(name));
    ASSERT_EQ(App::m_PlayerProfile->_SongsOwned.size(), 18u);

    ASSERT_TRUE(Tap("Map/MapCanvas/Studio/Building"));
    ASSERT_TRUE(game.SeesText("Studio")) << game.VisibleTextList();
    EXPECT_FALSE(UiDriver::Find("Map/MapCanvas")->activeInHierarchy());
    EXPECT_EQ(UiDriver::ReadText(kPlayerTitle), "Morning Tea");
    game.Shot("studio");

    // An owned cassette becomes the music.
    ASSERT_TRUE(Tap(std::string(kEveryday) + "Lantern Walk/Select"));
    EXPECT_EQ(PlayingClip(), SongNamed("Lantern Walk")->Clip);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(UiDriver::ReadText(kPlayerTitle), "Lantern Walk");

    // A locked one previews over the paused music, which comes back after it.
    ASSERT_TRUE(Tap(std::string(kEveryday) + "Moss Lantern/Preview"));
    EXPECT_FALSE(Music().isPlaying());
    game.Shot("preview");
    game.StepSeconds(6.5);
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_EQ(PlayingClip(), SongNamed("Lantern Walk")->Clip);

    // A featured composer's credits, with the page the player opens from them.
    auto opener = std::make_shared<engine::services::FakeUrlOpener>();
    engine::services::ServiceDoors::Set(opener);
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Navigation/Featured Artists"));
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Options/Featured Artists/Content/Thank You Tune/Info"));
    game.StepSeconds(1);
    ASSERT_TRUE(
        game.SeesText("This track is composed by Juniper Vale. Please support our producers by visiting "
                      "the pages below:"))
        << game.VisibleTextList();
    game.Shot("credits");
    EXPECT_LE(std::abs(*testing_support::TitleOffRibbon(
                  *UiDriver::Find("PopupCanvas/PopupParent/MusicCreditPopup/Frame"))),
              15);
    ASSERT_TRUE(Tap("PopupCanvas/PopupParent/MusicCreditPopup/Frame/Youtube"));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/video/juniper-vale"}));
    ASSERT_TRUE(Tap("PopupCanvas/PopupParent/MusicCreditPopup/Frame/Close"));
    ASSERT_TRUE(
        game.StepUntil([] { return !UiDriver::Find("PopupCanvas/PopupParent")->activeInHierarchy(); }));

    // The album of the sky buys whole for the 2000 gold notes; its first song plays.
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Navigation/Celestial Cadence"));
    ASSERT_TRUE(game.SeesText("Buy album 2000")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Buy album 2000"));
    game.StepSeconds(0.5);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), 0);
    game.Shot("bought");
    ASSERT_TRUE(game.StepUntil([] { return !Nilo::ReferenceHolder::Instance()->AnyAnimationOpen(); }, 10));
    game.StepSeconds(1);
    const std::string honeyBee = SongNamed("Honey Bee")->Id;
    EXPECT_EQ(App::m_PlayerProfile->_SelectedSong, honeyBee);
    EXPECT_EQ(PlayingClip(), SongNamed("Honey Bee")->Clip);
    EXPECT_FALSE(game.SeesText("Buy album 2000"));

    // Honey Bee leaves the shuffle.
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Miniplayer/Shuffle"));
    EXPECT_EQ(UiDriver::Find("HubCanvas/Screens/Studio/Miniplayer/Shuffle")->GetComponent<Image>()->color(),
              Color(0.5f, 0.5f, 0.5f, 1));
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Close"));
    EXPECT_TRUE(UiDriver::Find("Map/MapCanvas")->activeInHierarchy());
    EXPECT_TRUE(game.SeesText("Honey Bee")) << game.VisibleTextList();  // the hub's song label
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_SelectedSong"], honeyBee);
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), 0);
    const auto& owned = (*stored)["_SongsOwned"];
    for (const char* name : {"Ice Cafe", "Clover Carousel", "Honey Bee"})
        EXPECT_NE(std::find(owned.begin(), owned.end(), SongNamed(name)->Id), owned.end()) << name;
    auto flags = Files::ReadAll(game.DataFile("persistent/songs.json"));
    ASSERT_TRUE(flags);
    auto parsed = Json::Parse(*flags);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.value[honeyBee]["CanShuffle"], false);
    EXPECT_EQ(parsed.value[SongNamed("Lantern Walk")->Id]["CanShuffle"], true);

    game.StartToHub();
    EXPECT_EQ(PlayingClip(), SongNamed("Honey Bee")->Clip);
    ASSERT_TRUE(Tap("Map/MapCanvas/Studio/Building"));
    EXPECT_EQ(UiDriver::ReadText(kPlayerTitle), "Honey Bee");
    EXPECT_EQ(UiDriver::Find("HubCanvas/Screens/Studio/Miniplayer/Shuffle")->GetComponent<Image>()->color(),
              Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace

namespace {

TEST_F(StudioRealGameTest, ACassetteChosenInTheStudioIsTheSongTheHubsLabelNamesAfterward) {
    // A player with a song won in a prize game, so the studio is open.
    StartWithTheStudioOpen();
    game.StepSeconds(1);
    EXPECT_EQ(UiDriver::ReadText("HubCanvas/Main/Safe/CurrentSong/SongTitle"), "Morning Tea");
    ASSERT_TRUE(Tap("Map/MapCanvas/Studio/Building"));
    ASSERT_TRUE(Tap(std::string(kEveryday) + "Lantern Walk/Select"));
    EXPECT_EQ(PlayingClip(), SongNamed("Lantern Walk")->Clip);
    ASSERT_TRUE(Tap("HubCanvas/Screens/Studio/Close"));
    game.StepSeconds(1);
    game.Shot("hub-song-label-after-studio");
    EXPECT_TRUE(game.SeesText("Lantern Walk")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Morning Tea")) << game.VisibleTextList();
}

TEST_F(StudioRealGameTest, TheSettingsCreditsListEveryComposerWithTheirPages) {
    game.StartToHub();
    auto opener = std::make_shared<engine::services::FakeUrlOpener>();
    engine::services::ServiceDoors::Set(opener);
    ASSERT_TRUE(Tap("HubCanvas/Main/Safe/SettingsButton"));
    ASSERT_TRUE(Tap("HubCanvas/Settings/Frame/Credits"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Our composers")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Juniper Vale"));
    EXPECT_TRUE(game.SeesText("Otto Brambleton"));
    game.Shot("composers");
    EXPECT_LE(std::abs(*testing_support::TitleOffRibbon(
                  *UiDriver::Find("PopupCanvas/PopupParent/FullMusicCreditPopup/Frame"))),
              15);
    // The second composer has a video page only.
    GameObject* content = UiDriver::Find("PopupCanvas/PopupParent/FullMusicCreditPopup/Frame/Content");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), 2);
    EXPECT_FALSE(content->GetChild(1)->GetChild(2)->activeSelf());
    ASSERT_TRUE(Tap(content->GetChild(1)->GetChild(1)->Path()));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"https://example.com/video/otto-brambleton"}));
}

}  // namespace

namespace {

// In every language the album tabs keep each of their two lines on one line inside the tab, side
// by side without touching, and the shuffle hint keeps to its bubble.
TEST_F(StudioRealGameTest, InEveryLanguageTheAlbumTabsAndTheShuffleHintKeepTheirTextsInPlace) {
    StartWithTheStudioOpen();
    const std::string tabs = std::string(kStudio) + "/Navigation";
    testing_support::InEachLanguage(game, 0.3, [&] {
        ASSERT_TRUE(Tap("Map/MapCanvas/Studio/Building"));
        game.StepSeconds(0.7);
        ASSERT_TRUE(game.SeesText(Nilo::LocalizationExtensions::GetLocalizedText("generic_all")))
            << game.VisibleTextList();
        for (const std::string& under : {tabs, std::string(kStudio) + "/Miniplayer/Speech"}) {
            const auto spilling = game.SpillingTexts(under);
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
        }
        GameObject* bar = UiDriver::Find(tabs);
        ASSERT_EQ(bar->childCount(), 7);
        const Rect screen{0, 0, 1280, 720};
        for (int k = 0; k < bar->childCount(); ++k) {
            const Rect tab = RectTransform::Of(bar->GetChild(k))->WorldRect();
            EXPECT_TRUE(testing_support::Inside(tab, screen)) << bar->GetChild(k)->name;
            if (k > 0)
                EXPECT_LE(RectTransform::Of(bar->GetChild(k - 1))->WorldRect().xMax(), tab.xMin())
                    << bar->GetChild(k)->name;
        }
        ASSERT_TRUE(Tap(std::string(kStudio) + "/Close"));
        game.StepSeconds(0.7);
    });
}

}  // namespace
