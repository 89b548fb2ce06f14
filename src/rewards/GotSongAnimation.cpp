#include "rewards/GotSongAnimation.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "player/Song.h"
#include "player/SongSet.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
void Fill(GotSongAnimation& popup, const Item& item, std::string_view titleKey) {
    if (popup._Title) popup._Title->SetText(LocalizationExtensions::GetLocalizedText(titleKey));
    if (popup._SongName)
        popup._SongName->SetText(
            LocalizationExtensions::GetLocalizedText(item.LocalizationNameKey, item.ItemName));
    if (popup._Icon && !item.Icon.empty()) popup._Icon->SetSprite(Sprite::Load(item.Icon));
}
}  // namespace

void GotSongAnimation::Awake() {
    if (_Collect) _Collect->onClick.AddListener(*this, [this] { Close(); });
}

void GotSongAnimation::Open(const Song& song, bool) {
    Fill(*this, song, "got_song_title");
}

void GotSongAnimation::Open(const SongSet& set) {
    Fill(*this, set, "got_song_set_title");
}

GotSongAnimation* GotSongAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotSong", {1000, 760});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 270}, {900, 110});
    Picture(frame, "Cassette", "ui/cassette", {0, 40}, {360, 240});
    Label(frame, "SongName", "", 56, {0, -140}, {900, 90});
    PushButton(frame, "Collect", "ui/button_green", {0, -280}, {420, 130}, " ");
    Localize(frame->Find("Collect/Text")->GetComponent<Text>(), "generic_collect");

    auto* popup = root->AddComponent<GotSongAnimation>();
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Title = Bind<Text>(*root, "Frame/Title");
    popup->_SongName = Bind<Text>(*root, "Frame/SongName");
    popup->_Icon = Bind<Image>(*root, "Frame/Cassette");
    popup->_Collect = Bind<Button>(*root, "Frame/Collect");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
