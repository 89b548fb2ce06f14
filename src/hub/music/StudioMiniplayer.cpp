/*
 * Two widgets name the current song: the studio's control bar and a plain label. Both subscribe to
 * ReferenceHolder::SongChange while enabled and turn the id they get into a title through TitleOf.
 * The bar keeps no playback state of its own; its buttons pass each tap on to ReferenceHolder,
 * MusicController or SongsManager. The label also compares the profile's selected song on every
 * Update, which catches a change that came without the event. Each Build creates the objects in
 * code and fills the references that the other methods test before use.
 */
#include "hub/music/StudioMiniplayer.h"

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr Color kInShuffle{1, 1, 1, 1};
constexpr Color kOutOfShuffle{0.5f, 0.5f, 0.5f, 1};

// The localized title of the catalogue song, or nothing for an id the catalogue lacks.
std::optional<std::string> TitleOf(std::string_view id) {
    // With no SongsManager alive the answer is the same as for an unknown id, so callers leave the
    // text they already show.
    auto songs = SongsManager::Instance();
    auto song = songs ? songs->GetSongById(id) : nullptr;
    if (!song) return std::nullopt;
    return LocalizationExtensions::GetLocalizedText(song->LocalizationNameKey, song->ItemName);
}

}  // namespace

// ---- the mini player ----

void StudioMiniplayer::Awake() {
    auto& local = App::m_PlayerLocalProfile;
    // The flag is set when the bar awakes, not when the hint is tapped, so a hint left unread is
    // not opened again by a later Awake.
    if (local && !local->studioMiniPlayerShuffle) {
        local->studioMiniPlayerShuffle = true;
        if (_Speech) _Speech->SetActive(true);
    }
}

void StudioMiniplayer::OnEnable() {
    songChange_ = ReferenceHolder::SongChange.Subscribe([this](const std::string& id) { SongUpdate(id); });
    // A song changed while the bar was disabled reached no subscriber here, so the title is
    // fetched once on every enable.
    if (App::m_PlayerProfile) SongUpdate(App::m_PlayerProfile->_SelectedSong);
}

void StudioMiniplayer::OnDisable() {
    songChange_.Reset();
}

void StudioMiniplayer::SongUpdate(const std::string& id) {
    // An id without a title leaves the old text standing. The shuffle tint is refreshed all the
    // same, as it does not depend on the lookup.
    if (auto title = TitleOf(id); title && _SongTitle) _SongTitle->SetText(*title);
    ShowShuffle();
}

void StudioMiniplayer::ShowShuffle() {
    auto songs = SongsManager::Instance();
    if (_Shuffle && songs) _Shuffle->SetColor(songs->IsSongInShuffle() ? kInShuffle : kOutOfShuffle);
}

void StudioMiniplayer::SetShuffle() {
    if (auto songs = SongsManager::Instance()) songs->SetSongInShuffle();
    if (_Speech) _Speech->SetActive(false);
    // The tint is read back from SongsManager after the call instead of being assumed, so the
    // button shows the state that is really held.
    ShowShuffle();
}

void StudioMiniplayer::NextSong() {
    if (auto registry = ReferenceHolder::Instance()) registry->GetMusicClip(true);
}

void StudioMiniplayer::PreviousSong() {
    if (auto registry = ReferenceHolder::Instance()) registry->GetMusicClip(false);
}

void StudioMiniplayer::PauseMusic() {
    if (auto music = MusicController::Instance()) music->StopImmediately();
}

void StudioMiniplayer::ResumeMusic() {
    if (auto music = MusicController::Instance()) music->PlayImmediately(0);
}

StudioMiniplayer* StudioMiniplayer::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Picture(parent, "Miniplayer", "studio/miniplayer", {}, {760, 120})->gameObject();
    auto* player = root->AddComponent<StudioMiniplayer>();
    Image* disc = Picture(root, "Disc", "studio/album_disc", {-320, 0}, {84, 84});
    disc->SetRaycastTarget(false);
    Text* title = Label(root, "SongTitle", "", 38, {-110, 0}, {330, 80});
    title->SetAutoSize(true);
    // A long title shrinks from 38 down to 20 to fit the box, which ends at x 55, clear of the
    // first button's left edge at 74.
    title->SetAutoSizeRange(20, 38);
    title->SetAlignment(TextAnchor::MiddleLeft);
    player->_SongTitle = title;

    struct Control {
        const char* name;
        const char* sprite;
        float x;
        void (StudioMiniplayer::*action)();
    };
    // Centres stand 80 apart and the buttons are 72 wide, which leaves a gap of 8. A further
    // control needs only a row with its own member function.
    const Control controls[] = {
        {"Previous", "studio/button_previous", 110, &StudioMiniplayer::PreviousSong},
        {"Pause", "studio/button_pause", 190, &StudioMiniplayer::PauseMusic},
        {"Play", "studio/button_play", 270, &StudioMiniplayer::ResumeMusic},
        {"Next", "studio/button_next", 350, &StudioMiniplayer::NextSong},
    };
    for (const Control& control : controls) {
        Button* button = PushButton(root, control.name, control.sprite, {control.x, 0}, {72, 72});
        button->gameObject()->AddComponent<ButtonClickSound>();
        // The member pointer is copied into the closure because `control` refers to a local array
        // that is gone once Build returns.
        button->onClick.AddListener(*player, [player, action = control.action] { (player->*action)(); });
    }
    Button* shuffle = PushButton(root, "Shuffle", "studio/button_shuffle", {450, 0}, {84, 84});
    shuffle->gameObject()->AddComponent<ButtonClickSound>();
    shuffle->onClick.AddListener(*player, [player] { player->SetShuffle(); });
    player->_Shuffle = shuffle->GetComponent<Image>();

    // The hint above the shuffle button; a tap on it puts it away.
    Button* speech = PushButton(root, "Speech", "studio/speech_bubble", {330, 150}, {420, 150});
    // Clear of the bubble's round ends and of its tail below.
    Text* hint = Label(speech->gameObject(), "Text", "", 30, {0, 14}, {290, 96});
    ShrinkToFitLines(hint, 16);
    Localize(hint, "studio_shuffle_hint");
    speech->onClick.AddListener(*player, [bubble = Ref<GameObject>(speech->gameObject())] {
        if (bubble) bubble->SetActive(false);
    });
    speech->gameObject()->SetActive(false);
    player->_Speech = speech->gameObject();
    return player;
}

// ---- the song label ----

DisplayCurrentSong* DisplayCurrentSong::Build(GameObject* parent, Vec2 position) {
    using namespace UiBuild;
    GameObject* root = Picture(parent, "CurrentSong", "studio/song_label", position, {420, 70})->gameObject();
    root->GetComponent<Image>()->SetRaycastTarget(false);
    Image* note = Picture(root, "Note", "studio/note", {-175, 0}, {56, 56});
    note->SetRaycastTarget(false);
    Text* title = Label(root, "SongTitle", "", 30, {30, 0}, {330, 60});
    title->SetAutoSize(true);
    title->SetAutoSizeRange(16, 30);
    title->SetAlignment(TextAnchor::MiddleLeft);
    auto* label = root->AddComponent<DisplayCurrentSong>();
    label->_SongTitle = title;
    return label;
}

void DisplayCurrentSong::OnEnable() {
    songChange_ = ReferenceHolder::SongChange.Subscribe([this](const std::string& id) { SongUpdate(id); });
    // The title is a text of the song table: a new language names the same song anew.
    if (auto manager = LocalizationManager::Instance())
        languageChanged_ = manager->OnLanguageChanged.Subscribe([this] {
            // The copy is needed: SongUpdate takes a reference, and passing prevId itself would
            // hand it the string just cleared. Clearing prevId makes the unchanged id count as
            // new, so its title is looked up again.
            const std::string shown = prevId;
            prevId.clear();
            SongUpdate(shown);
        });
    followed_ =
        App::m_PlayerProfile ? App::m_PlayerProfile->_SelectedSong : std::string(PlayerProfile::DefaultSong);
    SongUpdate(followed_);
}

void DisplayCurrentSong::Update() {
    // followed_ is kept apart from prevId because the event may name a song that is not the
    // selected one. If the profile holds A and the event names B, the label keeps B; a comparison
    // with prevId would put A back on the next Update.
    if (!App::m_PlayerProfile || App::m_PlayerProfile->_SelectedSong == followed_) return;
    followed_ = App::m_PlayerProfile->_SelectedSong;
    SongUpdate(followed_);
}

void DisplayCurrentSong::OnDisable() {
    songChange_.Reset();
    languageChanged_.Reset();
}

void DisplayCurrentSong::SongUpdate(const std::string& id) {
    std::string shown = id;
    if (shown.empty()) {
        auto songs = SongsManager::Instance();
        auto selected = songs ? songs->GetSelectedSong() : nullptr;
        if (selected) shown = selected->Id;
    }
    if (shown != prevId && _SongTitle)
        if (auto title = TitleOf(shown)) _SongTitle->SetText(*title);
    // Stored even when no title was found, so an unknown id is not looked up again until another
    // id or a new language comes.
    prevId = shown;
}

}  // namespace Nilo
