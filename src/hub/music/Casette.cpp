#include "hub/music/Casette.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ButtonClickSound.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// Cards sit at this scale while not selected (the selected one breathes above it).
constexpr float kCardScale = 1.2f;
}  // namespace

GameObject* Casette::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "Casette", {}, {200, 200})->gameObject();
    root->transform.localScale = {kCardScale, kCardScale, kCardScale};
    // The glow behind the playing song's cassette; the selection's marker sits in it.
    Image* glow = Picture(root, "Glow", "studio/glow", {0, 34}, {214, 154});
    glow->SetRaycastTarget(false);
    glow->SetEnabled(false);
    Image* cassette = Picture(root, "Cassette", "ui/cassette", {0, 34}, {180, 120});
    cassette->SetRaycastTarget(false);
    // Over the picture once the song is owned: a tap on it selects the song.
    Image* frame = Picture(root, "Select", "studio/select_frame", {0, 34}, {192, 132});
    auto* toggle = frame->gameObject()->AddComponent<Toggle>();
    toggle->SetTargetGraphic(frame);
    frame->gameObject()->SetActive(false);
    Picture(root, "TitlePlate", "studio/song_label", {0, -44}, {200, 38})->SetRaycastTarget(false);
    Text* title = Label(root, "Title", "", 22, {0, -44}, {184, 34});
    title->SetAutoSize(true);
    title->SetAutoSizeRange(14, 22);
    Rect(root, "Feelings", {0, -44}, {0, 0})->gameObject()->SetActive(false);
    Rect(root, "Lines", {0, 0}, {0, 0})->gameObject()->SetActive(false);

    Button* preview = PushButton(root, "Preview", "ui/button_preview", {-74, -82}, {48, 48});
    preview->gameObject()->AddComponent<ButtonClickSound>();
    preview->gameObject()->SetActive(false);
    Button* share = PushButton(root, "Share", "ui/button_share", {74, -82}, {48, 48});
    share->gameObject()->AddComponent<ButtonClickSound>();
    share->gameObject()->SetActive(false);
    Button* unlock = PushButton(root, "Unlock", "ui/button_unlock", {0, -82}, {96, 46}, " ");
    Text* unlockText = unlock->GetComponentInChildren<Text>(true);
    unlockText->SetAutoSize(true);
    unlockText->SetAutoSizeRange(10, 18);
    // The inline icons of the unlock labels: a video, the lucky box, the daily gift.
    std::vector<SpriteHandle> icons(9);
    icons[3] = Sprite::Load("ui/ad_badge");
    icons[5] = Sprite::Load("ui/lucky_box_button");
    icons[8] = Sprite::Load("ui/gift_tag");
    unlockText->SetSprites(std::move(icons));
    unlock->gameObject()->SetActive(false);
    Button* info = PushButton(root, "Info", "ui/button_info", {84, 84}, {40, 40});
    info->gameObject()->AddComponent<ButtonClickSound>();
    info->gameObject()->SetActive(false);

    auto* card = root->AddComponent<Casette>();
    card->_CassetteImage = cassette;
    card->_SelectToggle = toggle;
    card->_Glow = glow;
    card->_Title = title;
    card->_Preview = preview->gameObject();
    card->_Share = share->gameObject();
    card->_UnlockButton = unlock->gameObject();
    card->_Info = info->gameObject();
    card->_Feelings = root->Find("Feelings");
    card->_Lines = root->Find("Lines");
    return root;
}

GameObject* NavigatorObj::Build(GameObject* parent) {
    using namespace UiBuild;
    Button* button = PushButton(parent, "Album", "studio/album_tab", {}, {256, 128});
    button->gameObject()->AddComponent<ButtonClickSound>();
    GameObject* root = button->gameObject();
    // Both lines take the tab's whole straight middle, each on one line; the album's disc sits
    // on the tab's top-left corner, clear of them.
    Text* title = Label(root, "Title", "", 30, {0, 20}, {180, 44});
    ShrinkToFit(title, 0, 18);
    Text* kind = Label(root, "Kind", "", 22, {0, -22}, {180, 34});
    ShrinkToFit(kind, 0, 14);
    Image* disc = Picture(root, "SetImage", "studio/album_disc", {-102, 52}, {46, 46});
    disc->SetRaycastTarget(false);
    disc->gameObject()->SetActive(false);
    auto* tab = root->AddComponent<NavigatorObj>();
    tab->_Button = button;
    tab->_Title = title;
    tab->_SetType = kind;
    tab->_SetImage = disc;
    return root;
}

}  // namespace Nilo
