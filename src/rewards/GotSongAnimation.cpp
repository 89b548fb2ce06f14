/*
 * Fills one panel with either a new song or a song set, logs the matching analytics event and
 * shows it for a time that depends on which it is. Both filling calls end in Filled, which keeps
 * the time in closeAfter_ and starts the timer only if the panel is on screen already; otherwise
 * OnEnable starts it when the panel appears. Close, run by that timer, fades the panel and then
 * hides it.
 */
#include "rewards/GotSongAnimation.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "player/Song.h"
#include "player/SongSet.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kSongSeconds = 2.5f;
constexpr float kSetSeconds = 4.f;

// With no icon the image keeps the sprite it has. Native size is set after the sprite because it
// is taken from the sprite's own size.
void SetIcon(const Ref<Image>& image, const std::string& icon) {
    if (!image) return;
    if (!icon.empty()) image->SetSprite(Sprite::Load(icon));
    image->SetNativeSize();
    image->gameObject()->SetActive(true);
}
}  // namespace

// A panel filled while hidden uses up none of its time: a set stores 4 here, and the count of 4 s
// begins in OnEnable. On a visible panel Shown first stops the old timer and a fade in progress,
// so the new content gets its full time.
void GotSongAnimation::Filled(float closeAfter) {
    closeAfter_ = closeAfter;
    if (_WholeFade) _WholeFade->SetAlpha(1);
    // Filled while it shows already: the timer starts now.
    if (isActiveAndEnabled()) fade_.Shown(*this, _WholeFade.get(), closeAfter_);
}

void GotSongAnimation::Open(const Song& song, bool) {
    if (_Title) _Title->SetText("New Song!");
    if (_ItemDesc)
        _ItemDesc->SetText(song.LocalizationDescriptionKey.empty() && song.ItemDescription.empty()
                               ? std::string("What a cool new song!")
                               : LocalizationExtensions::GetLocalizedText(song.LocalizationDescriptionKey,
                                                                          song.ItemDescription));
    SetIcon(_ItemIcon, song.Icon);
    JsonValue params = JsonValue::object();
    params["songName"] = song.ItemName;
    Services::Analytics::Analytics::LogEventWithParams("got_song", std::move(params));
    Filled(kSongSeconds);
}

void GotSongAnimation::Open(const SongSet& set) {
    if (_Title)
        _Title->SetText(LocalizationExtensions::GetLocalizedText(set.LocalizationNameKey, set.ItemName));
    if (_ItemDesc)
        _ItemDesc->SetText(
            LocalizationExtensions::GetLocalizedText(set.LocalizationDescriptionKey, set.ItemDescription));
    SetIcon(_ItemIcon, set.Icon);
    JsonValue params = JsonValue::object();
    params["packName"] = set.ItemName;
    Services::Analytics::Analytics::LogEventWithParams("got_song_pack", std::move(params));
    Filled(kSetSeconds);
}

void GotSongAnimation::OnEnable() {
    PopupAnimation::OnEnable();
    // closeAfter_ has to be set before the panel is activated; otherwise the last value, at first
    // 2.5, is used.
    fade_.Shown(*this, _WholeFade.get(), closeAfter_);
}

void GotSongAnimation::Close() {
    fade_.FadeOut(_WholeFade.get(), _ObjToDeactivate.get());
}

GotSongAnimation* GotSongAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotSong", {1000, 760});
    root->AddComponent<CanvasGroup>();
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 270}, {900, 110});
    Picture(frame, "Cassette", "ui/cassette", {0, 40}, {360, 240});
    Label(frame, "Description", "", 48, {0, -180}, {900, 110})->SetWrapping(true);

    auto* popup = root->AddComponent<GotSongAnimation>();
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_WholeFade = Bind<CanvasGroup>(*root, "");
    popup->_Title = Bind<Text>(*root, "Frame/Title");
    popup->_ItemIcon = Bind<Image>(*root, "Frame/Cassette");
    popup->_ItemDesc = Bind<Text>(*root, "Frame/Description");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
