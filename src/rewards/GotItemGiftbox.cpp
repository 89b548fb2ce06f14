#include "rewards/GotItemGiftbox.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void GotItemGiftbox::Awake() {
    if (_Collect) _Collect->onClick.AddListener(*this, [this] { Close(); });
}

void GotItemGiftbox::Open(Enums::Giftboxes box, const Structs::Prize& prize) {
    Open(box, prize.title, prize.description, {});
}

void GotItemGiftbox::Open(Enums::Giftboxes, std::string title, std::string description,
                          const std::string& icon) {
    if (_Title) _Title->SetText(std::move(title));
    if (_Description) _Description->SetText(std::move(description));
    if (_Icon && !icon.empty()) _Icon->SetSprite(Sprite::Load(icon));
}

GotItemGiftbox* GotItemGiftbox::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "Giftbox", {1000, 760});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 270}, {900, 110});
    Picture(frame, "Box", "ui/giftbox", {0, 60}, {300, 300});
    Label(frame, "Description", "", 44, {0, -140}, {900, 110})->SetWrapping(true);
    PushButton(frame, "Collect", "ui/button_green", {0, -280}, {420, 130}, " ");
    Localize(frame->Find("Collect/Text")->GetComponent<Text>(), "generic_collect");

    auto* box = root->AddComponent<GotItemGiftbox>();
    box->_ObjToDeactivate = root;
    box->_Banner = Bind<RectTransform>(*root, "Frame");
    box->_Title = Bind<Text>(*root, "Frame/Title");
    box->_Description = Bind<Text>(*root, "Frame/Description");
    box->_Icon = Bind<Image>(*root, "Frame/Box");
    box->_Collect = Bind<Button>(*root, "Frame/Collect");
    root->SetActive(false);
    return box;
}

}  // namespace Nilo
