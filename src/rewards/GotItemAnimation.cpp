#include "rewards/GotItemAnimation.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void GotItemAnimation::Awake() {
    if (_Collect) _Collect->onClick.AddListener(*this, [this] { Close(); });
}

void GotItemAnimation::SetDetails(std::string name, std::string description, const std::string& icon) {
    if (_ItemName) _ItemName->SetText(std::move(name));
    if (_ItemDescription) _ItemDescription->SetText(std::move(description));
    if (_ItemIcon && !icon.empty()) _ItemIcon->SetSprite(Sprite::Load(icon));
}

GotItemAnimation* GotItemAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotItem", {1000, 760});
    GameObject* frame = root->Find("Frame");
    Picture(frame, "Icon", "ui/item_placeholder", {0, 150}, {280, 280});
    Label(frame, "Name", "", 64, {0, -50}, {900, 90});
    Label(frame, "Description", "", 42, {0, -150}, {900, 110})->SetWrapping(true);
    PushButton(frame, "Collect", "ui/button_green", {0, -280}, {420, 130}, " ");
    Localize(frame->Find("Collect/Text")->GetComponent<Text>(), "generic_collect");

    auto* popup = root->AddComponent<GotItemAnimation>();
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_ItemIcon = Bind<Image>(*root, "Frame/Icon");
    popup->_ItemName = Bind<Text>(*root, "Frame/Name");
    popup->_ItemDescription = Bind<Text>(*root, "Frame/Description");
    popup->_Collect = Bind<Button>(*root, "Frame/Collect");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
