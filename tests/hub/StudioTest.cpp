// The studio panel on the hub as the scene builds it: the album order, the unlock roads, the album
// button, buying, previews, sharing, the rewarded song, a song granted while the panel is open, the
// credits, and the mini player.
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/music/Casette.h"
#include "hub/music/MusicController.h"
#include "hub/music/MusicCreditPopup.h"
#include "hub/music/SongsManager.h"
#include "hub/music/StudioManager.h"
#include "hub/music/StudioMiniplayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/services/FakeShareSheet.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/Song.h"
#include "services/AdTestBed.h"
#include "services/NotEnoughNotes.h"
#include "ui/TabController.h"

namespace {

using namespace engine;
using engine::services::AdFormat;
using engine::services::ServiceDoors;
using engine::services::ShareResult;
using Nilo::App;
using Nilo::Casette;
using Nilo::StudioManager;
using Nilo::Enums::Currency;
using Nilo::Enums::SongSets;

// Works the studio panel through its buttons, toggles and managers, and checks the cards, the
// profile, the music and the analytics events. Most tests begin with Open, which sets the studio
// member that Card, AlbumPanel and ClickTab rely on. SongNamed leads from a song's name to its
// catalogue record, and Card from that record's id to its card on the panel. Handlers are invoked
// directly rather than tapped, so the tests step the game afterwards where a result needs time.
// Several tests run their rows on one panel and one profile, so what a row buys or unlocks is
// still there for the next.
constexpr const char* kMorningTea = "8d98a1e1-60cf-4ca8-af84-b2188f3f22aa";
// Written out so that the stored selection is compared with a fixed id and not with whatever the
// catalogue says.
constexpr const char* kLanternWalk = "db87ec6e-2ae9-4acc-ab35-759e752ea8ca";

class StudioTest : public testing_support::AdTestBed {
protected:
    // The hub already stands when this body runs, since the base is constructed first, so both
    // managers can be taken here. The studio is fetched by Open instead.
    StudioTest() {
        songs = Nilo::SongsManager::Instance();
        music = Nilo::MusicController::Instance();
    }

    // May be called again after the panel was left, as the streak case does. A failed assertion in
    // here ends only this helper and not the test that called it.
    void Open() {
        registry->OpenSongSelect();
        Step();
        studio = StudioManager::Instance();
        ASSERT_TRUE(studio);
    }
    // Gives null for an unknown name. Card and Owned use the result at once, so the names in the
    // tests must match the catalogue letter for letter.
    std::shared_ptr<Nilo::Song> SongNamed(const std::string& name) const {
        for (const auto& song : songs->_AllItems)
            if (song->ItemName == name) return song;
        return nullptr;
    }
    Casette& Card(const std::string& name) const {
        Casette* card = studio->CardOf(SongNamed(name)->Id);
        // An ASSERT cannot be used in a function that returns a value, so a missing card is
        // reported here just before the reference is formed.
        EXPECT_TRUE(card) << name;
        return *card;
    }
    // The song names of the cards on the panel of the album (All: the All panel), in order.
    std::vector<std::string> Row(GameObject* panel) const {
        std::vector<std::string> names;
        GameObject* row = panel->Find("Content");
        for (int i = 0; i < row->childCount(); ++i)
            if (auto* card = row->GetChild(i)->GetComponent<Casette>())
                names.push_back(card->_Song->ItemName);
        return names;
    }
    // The list holds each album's inner object, whose parent is the panel that Row expects. The
    // enum value is the index, so the panels must keep the order of the enum.
    GameObject* AlbumPanel(SongSets set) const { return studio->_Panels[static_cast<int>(set)]->parent(); }
    // Tab 0 is All, so an album's tab is its enum value plus one.
    void ClickTab(int index) {
        GameObject* tab = studio->_NavigationContent->GetChild(index);
        tab->GetComponent<Button>()->onClick.Invoke();
        Step();
    }
    // Runs the handlers without a step. The caller steps as long as its effect needs: one step for
    // a preview, three frames for a share.
    static void Click(const Ref<GameObject>& object) { object->GetComponent<Button>()->onClick.Invoke(); }
    static std::string UnlockLabel(const Casette& card) {
        return card._UnlockButton->GetComponentInChildren<Text>(true)->text();
    }
    bool Owned(const std::string& name) const { return SongNamed(name)->ItemIsOwned(profile()); }
    bool Playing() const { return music->_BGM->isPlaying(); }
    std::string Clip() const { return music->currentClip(); }
    // A card can be chosen when its toggle is on show and belongs to a group; the group is what
    // switches the other cards off.
    bool Selectable(const Casette& card) const {
        return card._SelectToggle->gameObject()->activeSelf() && card._SelectToggle->group();
    }
    Nilo::PlayerProfile& profile() const { return *App::m_PlayerProfile; }

    Ref<Nilo::SongsManager> songs;
    Ref<Nilo::MusicController> music;
    Ref<StudioManager> studio;
};

TEST_F(StudioTest, TheEverydayAlbumLeadsWithTheDefaultSongAndTheRoadsAndReturnsAfterAll) {
    Open();
    // The default song leads, then the two songs with a road of their own, Moss Lantern and Sunny
    // Steps, and then the rest of the album.
    const std::vector<std::string> everyday = {"Morning Tea",    "Moss Lantern",  "Sunny Steps",
                                               "Lantern Walk",   "Paper Boats",   "Sleepy Meadow",
                                               "Rooftop Garden", "Little Clouds", "Raindrop Waltz",
                                               "Sunlit Library", "Windmill Hill"};
    EXPECT_EQ(Row(AlbumPanel(SongSets::MelodiesOfLife)), everyday);

    // The All tab borrows the same cards instead of making copies, which is why the album rows are
    // read again after going back.
    ClickTab(0);
    const std::vector<std::string> all = Row(studio->_OptionPanel.get());
    // The size is asserted before the first five names are cut out below.
    ASSERT_EQ(all.size(), songs->_AllItems.size());
    // The roads first, then the prize draw, then the rest by purchase type.
    const std::vector<std::string> head = {"Thank You Tune", "Postcard Polka", "Moss Lantern", "Sunny Steps",
                                           "Ice Cafe"};
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5), head);
    EXPECT_EQ(all.back(), "Clover Carousel");
    EXPECT_FALSE(studio->_BuyButton->gameObject()->activeSelf());

    ClickTab(1);
    EXPECT_EQ(Row(AlbumPanel(SongSets::MelodiesOfLife)), everyday);
    EXPECT_EQ(Row(AlbumPanel(SongSets::FeaturedArtists)),
              (std::vector<std::string>{"Thank You Tune", "Postcard Polka"}));
    // Nothing may stay behind in the All panel, or a song would be missing from its album.
    EXPECT_TRUE(Row(studio->_OptionPanel.get()).empty());
}

TEST_F(StudioTest, ALockedSongShowsTheLabelOfItsRoadAndAnOwnedOneItsToggle) {
    Open();
    struct Case {
        const char* song;
        const char* label;  // empty: no unlock button
    };
    // Two rows have no label for different reasons: Lantern Walk is owned already, while Clover
    // Carousel is not owned but comes only with its album.
    const Case cases[] = {
        {"Thank You Tune", "Rate us"},
        {"Postcard Polka", "Share to unlock"},
        {"Ice Cafe", "<sprite=5> Lucky box"},
        {"Moss Lantern", "<sprite=3> Free"},
        {"Sunny Steps", "<sprite=8> Daily gifts"},
        {"Clover Carousel", ""},
        {"Lantern Walk", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        Casette& card = Card(c.song);
        const bool locked = *c.label != '\0';
        EXPECT_EQ(card._UnlockButton->activeSelf(), locked);
        if (locked) {
            EXPECT_EQ(UnlockLabel(card), c.label);
        }
        // Checked apart from the unlock button, because a song can have neither: Clover Carousel
        // shows no road and no toggle.
        EXPECT_EQ(Selectable(card), Owned(c.song));
        // Previews are for songs the player lacks; an owned one can simply be played.
        EXPECT_EQ(card._Preview->GetComponent<Button>()->interactable(), !Owned(c.song));
        EXPECT_TRUE(card._Share->activeSelf());
        EXPECT_EQ(card._Info->activeSelf(), SongNamed(c.song)->Producer());
    }
}

TEST_F(StudioTest, TheAlbumButtonShowsOnlyForAnAlbumLeftToBuyOrWinAndSaysHow) {
    Open();
    struct Case {
        SongSets set;
        bool shown;
        const char* label;
    };
    const Case cases[] = {
        {SongSets::MelodiesOfLife, false, ""},  // never sold whole
        {SongSets::BunnyBliss, false, ""},      // all owned
        {SongSets::RadiantHorizons, true, "Win the streak"},
        {SongSets::CelestialCadence, true, "Buy album 2000"},
        {SongSets::MerryMoments, true, "Buy album 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.set));
        ClickTab(static_cast<int>(c.set) + 1);
        EXPECT_EQ(studio->_BuyButton->gameObject()->activeSelf(), c.shown);
        // A hidden button's label is not compared, so those rows leave it empty.
        if (c.shown) {
            EXPECT_EQ(studio->_BuyText->text(), c.label);
        }
    }
    // The streak album's button leads to the shop's streak row.
    ClickTab(static_cast<int>(SongSets::RadiantHorizons) + 1);
    // This button sells nothing: it closes the studio and opens the shop, so the panel has to be
    // opened again before the next tab.
    studio->_BuyButton->onClick.Invoke();
    Step();
    EXPECT_FALSE(studio->gameObject()->activeInHierarchy());
    EXPECT_TRUE(registry->_IAPShop->activeInHierarchy());
    ASSERT_FALSE(analytics->EventsNamed("tap_shop_item").empty());
    EXPECT_EQ(analytics->EventsNamed("tap_shop_item").back().properties["item_name"], "streak");
    Open();
    ClickTab(static_cast<int>(SongSets::MerryMoments) + 1);

    const auto sent = analytics->EventsNamed("studio_select_album");
    ASSERT_FALSE(sent.empty());
    // Each tab sends its own event, so only the last one is compared, and it carries the album's
    // display name.
    EXPECT_EQ(sent.back().properties["album_name"], "Merry Moments");
}

TEST_F(StudioTest, AnAlbumCostsTwoThousandGoldNotesAndFewerOpenTheNotEnoughPopup) {
    struct Case {
        int balance;
        bool bought;
    };
    // The two balances lie on either side of the price. The refusal comes first, because after the
    // purchase the album would have no button left to press.
    for (const Case c : {Case{1999, false}, Case{2000, true}}) {
        SCOPED_TRACE(c.balance);
        Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, c.balance, false);
        Open();
        ClickTab(static_cast<int>(SongSets::CelestialCadence) + 1);
        studio->_BuyButton->onClick.Invoke();
        Step();
        // A refused purchase takes nothing: 1999 stays 1999, while 2000 goes down to 0.
        EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), c.bought ? 0 : c.balance);
        EXPECT_EQ(Owned("Clover Carousel"), c.bought);
        EXPECT_EQ(studio->_BuyButton->gameObject()->activeSelf(), !c.bought);
        auto* notEnough = FindObjectOfType<Nilo::NotEnoughNotes>();
        if (c.bought) {
            EXPECT_TRUE(Selectable(Card("Clover Carousel")));
            EXPECT_FALSE(Card("Clover Carousel")._UnlockButton->activeSelf());
            EXPECT_EQ(profile()._SelectedSong, SongNamed("Honey Bee")->Id);  // the album's first song plays
            EXPECT_TRUE(Card("Honey Bee")._SelectToggle->isOn());
            const auto sent = analytics->EventsNamed("unlock_album");
            // One event after both rows also proves that the refused attempt sent none.
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].properties["album_name"], "Celestial Cadence (CelestialCadence)");
        } else {
            ASSERT_TRUE(notEnough);
            // The popup shows what the player has against the price, with thousands separators.
            EXPECT_EQ(notEnough->_QuantityText->text(), "1,999/2,000");
            notEnough->gameObject()->SetActive(false);
        }
    }
}

TEST_F(StudioTest, APreviewPausesTheMusicWhichReturnsSixAndAHalfSecondsAfterTheLastPreview) {
    Open();
    ASSERT_TRUE(Playing());
    Click(Card("Moss Lantern")._Preview);
    Step();
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(studio->previewSource->isPlaying());
    EXPECT_EQ(studio->previewSource->clip()->name, SongNamed("Moss Lantern")->Clip);
    EXPECT_TRUE(studio->_Preview->activeSelf());
    // There is one preview marker for the whole panel, and it moves under the card being heard.
    EXPECT_EQ(studio->_Preview->parent(), Card("Moss Lantern").gameObject());

    StepSeconds(3);
    // The music is due 6.5 s after a preview starts. This one starts at 3 s and moves that from
    // 6.5 s to 9.5 s: at 7 s the music must still be silent, and at 10 s it must be back.
    Click(Card("Sunny Steps")._Preview);  // a second preview starts the timers again
    Step();
    EXPECT_EQ(studio->previewSource->clip()->name, SongNamed("Sunny Steps")->Clip);
    EXPECT_EQ(studio->_Preview->parent(), Card("Sunny Steps").gameObject());
    StepSeconds(4);  // 7 s after the first
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(studio->_Preview->activeSelf());
    StepSeconds(3);  // 7 s after the second
    EXPECT_TRUE(Playing());
    EXPECT_FALSE(studio->_Preview->activeSelf());
    EXPECT_FALSE(studio->previewSource->isPlaying());
    EXPECT_EQ(analytics->EventsNamed("play_song_preview").size(), 2u);
}

TEST_F(StudioTest, ChoosingASongDuringAPreviewStopsThePreviewAndTheSongKeepsPlaying) {
    Open();
    Click(Card("Moss Lantern")._Preview);
    StepSeconds(2);
    // Setting the toggle is enough to choose the song; no separate call to the music follows.
    Card("Lantern Walk")._SelectToggle->SetIsOn(true);
    Step();
    EXPECT_FALSE(studio->previewSource->isPlaying());
    EXPECT_EQ(profile()._SelectedSong, kLanternWalk);
    EXPECT_EQ(Clip(), SongNamed("Lantern Walk")->Clip);
    EXPECT_TRUE(Playing());
    // The old card goes off by itself, since one song at most is selected.
    EXPECT_FALSE(Card("Morning Tea")._SelectToggle->isOn());
    EXPECT_TRUE(Card("Lantern Walk")._Glow->enabled());
    EXPECT_FALSE(Card("Morning Tea")._Glow->enabled());
    EXPECT_EQ(studio->_CasetteSelected->parent(), Card("Lantern Walk")._Glow->gameObject());
    // Now 8 s have passed since the preview began, beyond its 6.5 s. The end of the stopped
    // preview must not disturb the chosen song.
    StepSeconds(6);
    EXPECT_TRUE(Playing());
    EXPECT_EQ(Clip(), SongNamed("Lantern Walk")->Clip);
    // The mini player follows.
    auto* player = FindObjectOfType<Nilo::StudioMiniplayer>(true);
    EXPECT_EQ(player->_SongTitle->text(), "Lantern Walk");
}

TEST_F(StudioTest, SharingGrantsTheShareSongOnlyWhenSharedAndEverySharedSongIsCounted) {
    auto sheet = std::make_shared<engine::services::FakeShareSheet>();
    ServiceDoors::Set(sheet);
    Open();
    struct Case {
        const char* song;
        ShareResult result;
        bool granted;
        int events;
    };
    // The order matters, since rows build on each other: granted always speaks of Postcard Polka,
    // and events is the running total. Sharing Lantern Walk raises the count to 1 but grants
    // nothing; sharing Postcard Polka raises it to 2 and unlocks it.
    const Case cases[] = {
        {"Postcard Polka", ShareResult::NotShared, false, 0},
        {"Lantern Walk", ShareResult::NotShared, false, 0},
        {"Lantern Walk", ShareResult::Shared, false, 1},
        {"Postcard Polka", ShareResult::Shared, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.song) + (c.result == ShareResult::Shared ? " shared" : " not shared"));
        // The sheet answers with whatever is set at the time, so the result has to be in place
        // before the click.
        sheet->outcome.result = c.result;
        Click(Card(c.song)._Share);
        // The answer reaches the studio some frames after the click, so a few are stepped before
        // looking.
        StepFrames(3);
        EXPECT_EQ(Owned("Postcard Polka"), c.granted);
        EXPECT_EQ(analytics->EventsNamed("share_song").size(), static_cast<std::size_t>(c.events));
    }
    ASSERT_FALSE(sheet->shared.empty());
    EXPECT_EQ(sheet->shared.back().text, "Check out this cute and relaxing garden game!");
    // The granted card turned owned while the panel was open, and is the selected one.
    EXPECT_TRUE(Selectable(Card("Postcard Polka")));
    EXPECT_TRUE(Card("Postcard Polka")._SelectToggle->isOn());
}

TEST_F(StudioTest, TheRewardedSongIsGivenOnlyWhenTheAdPays) {
    StartAds();
    Open();
    // Unpaid comes first, because after the paid round the song is owned and its unlock button is
    // gone.
    for (bool paid : {false, true}) {
        SCOPED_TRACE(paid);
        // Each round shows an ad, so a new one is made ready every time.
        MakeReady(AdFormat::Rewarded);
        Click(Card("Moss Lantern")._UnlockButton);
        Step();
        ASSERT_TRUE(ads->isShowing());
        // The argument says whether the ad paid its reward; closing it alone must not give the
        // song.
        ads->Close(paid);
        StepFrames(3);
        EXPECT_EQ(Owned("Moss Lantern"), paid);
    }
    EXPECT_TRUE(Selectable(Card("Moss Lantern")));
    EXPECT_TRUE(Card("Moss Lantern")._SelectToggle->isOn());
    EXPECT_FALSE(Card("Moss Lantern")._UnlockButton->activeSelf());
}

TEST_F(StudioTest, ASongGrantedWhileThePanelIsOpenBecomesTheSelectedCard) {
    Open();
    // The grant comes from outside the panel, so the open studio has to notice it and turn the
    // card over without being opened again.
    registry->ShowNewSong(*SongNamed("Ice Cafe"), false, false);
    Step();
    Casette& card = Card("Ice Cafe");
    EXPECT_TRUE(Selectable(card));
    EXPECT_TRUE(card._SelectToggle->isOn());
    EXPECT_FALSE(Card("Morning Tea")._SelectToggle->isOn());
    EXPECT_FALSE(card._UnlockButton->activeSelf());
    EXPECT_FALSE(card._Preview->GetComponent<Button>()->interactable());
}

TEST_F(StudioTest, TheCreditsShowTheComposerAndOnlyTheirWebPages) {
    auto opener = std::make_shared<engine::services::FakeUrlOpener>();
    ServiceDoors::Set(opener);
    Open();
    struct Case {
        const char* song;
        const char* spotify;  // null: as authored
        bool youtubeShown;
        bool spotifyShown;
    };
    // The last row overwrites the link in the catalogue record itself, so it must come after the
    // row that expects the authored one. A link that is not a web page hides its button just as a
    // missing one does.
    const Case cases[] = {
        {"Thank You Tune", nullptr, true, true},
        {"Postcard Polka", nullptr, true, false},  // authored without a second page
        {"Thank You Tune", "javascript:alert(1)", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.song);
        auto song = SongNamed(c.song);
        if (c.spotify) song->_SpotifyURL = c.spotify;
        Click(Card(c.song)._Info);
        Step();
        auto* popup = FindObjectOfType<Nilo::MusicCreditPopup>();
        ASSERT_TRUE(popup);
        // The name stands inside a colour tag, so the comparison is with the raw text and not with
        // what the player reads.
        EXPECT_EQ(popup->_Description->text(), "This track is composed by <color=#ea651c>" +
                                                   song->_ProducerName +
                                                   "</color>. Please support our producers by visiting the "
                                                   "pages below:");
        EXPECT_EQ(popup->_Youtube->gameObject()->activeSelf(), c.youtubeShown);
        EXPECT_EQ(popup->_Spotify->gameObject()->activeSelf(), c.spotifyShown);
        popup->_Youtube->onClick.Invoke();
        ASSERT_FALSE(opener->opened.empty());
        EXPECT_EQ(opener->opened.back(), song->_YoutubeURL);
        popup->Close();
        // Closing takes time. The search includes inactive objects, so finding none means that the
        // popup is gone and not merely hidden, and the next row cannot pick up the old one.
        StepSeconds(2);
        EXPECT_FALSE(FindObjectOfType<Nilo::MusicCreditPopup>(true));
    }
    // One view and one visit for each of the three rows; the counts would show a handler that ran
    // twice.
    EXPECT_EQ(analytics->EventsNamed("view_artist_info").size(), 3u);
    EXPECT_EQ(analytics->EventsNamed("visit_youtube").size(), 3u);
}

TEST_F(StudioTest, TheFullCreditsListEveryComposerOnceWithTheirPages) {
    // Opened straight from the registry, since this list does not need the studio.
    registry->OpenPopupByPrefab(registry->_FullMusicCreditPopup, true, 0.8f, -1);
    Step();
    auto* list = FindObjectOfType<Nilo::MusicCreditProducers>();
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    std::vector<bool> streams;
    for (int i = 0; i < list->_Content->childCount(); ++i) {
        GameObject* row = list->_Content->GetChild(i);
        // Rows that are switched off are not part of the list the player sees.
        if (!row->activeSelf()) continue;
        names.push_back(row->GetComponentInChildren<Text>()->text());
        // The third child is the button of the second page. It is off for Otto Brambleton, who has
        // only one page.
        streams.push_back(row->GetChild(2)->activeSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Juniper Vale", "Otto Brambleton"}));
    EXPECT_EQ(streams, (std::vector<bool>{true, false}));
}

TEST_F(StudioTest, TheMiniPlayerHintShowsOnceAndTheShuffleIconFollowsTheFlag) {
    Open();
    auto* player = FindObjectOfType<Nilo::StudioMiniplayer>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->_Speech->activeSelf());
    // The flag is set as soon as the hint appears, not when it is put away, so one showing uses it
    // up.
    EXPECT_TRUE(App::m_PlayerLocalProfile->studioMiniPlayerShuffle);
    EXPECT_EQ(player->_Shuffle->color(), Color(1, 1, 1, 1));
    // The same call flips the flag both ways: the icon turns grey when the song leaves the shuffle
    // and white when it returns.
    player->SetShuffle();
    EXPECT_FALSE(songs->IsSongInShuffle());
    EXPECT_EQ(player->_Shuffle->color(), Color(0.5f, 0.5f, 0.5f, 1));
    player->SetShuffle();
    EXPECT_EQ(player->_Shuffle->color(), Color(1, 1, 1, 1));

    // Put away, it stays away: a second mini player on the same device shows no hint.
    player->_Speech->SetActive(false);
    // The copy starts while the flag is already set, and it must read that flag instead of showing
    // its own hint.
    GameObject* again = Instantiate(player->gameObject(), player->gameObject()->parent());
    EXPECT_FALSE(again->GetComponent<Nilo::StudioMiniplayer>()->_Speech->activeSelf());

    player->PauseMusic();
    EXPECT_FALSE(Playing());
    player->ResumeMusic();
    EXPECT_TRUE(Playing());
    const std::string before = profile()._SelectedSong;
    player->NextSong();
    // Which song comes next is left open; it only has to be another one, and going back must lead
    // to exactly the song before.
    EXPECT_NE(profile()._SelectedSong, before);
    EXPECT_EQ(player->_SongTitle->text(), songs->GetSongById(profile()._SelectedSong)->ItemName);
    player->PreviousSong();
    EXPECT_EQ(profile()._SelectedSong, before);
}

}  // namespace
