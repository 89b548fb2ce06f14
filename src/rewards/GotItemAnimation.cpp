/*
 * Builds and runs the popup for one new item: SetDetails fills the texts and the picture, Open
 * shows it and logs the event, and Close hands the fade-out and the root to fade_. SetDetails has
 * to come before Open, because Open logs whatever name the label holds at that moment.
 */
#include "rewards/GotItemAnimation.h"

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void GotItemAnimation::SetDetails(std::string name, std::string description, const std::string& icon) {
    if (_ItemName) _ItemName->SetText(std::move(name));
    if (_ItemDesc)
        _ItemDesc->SetText(description.empty() ? std::string("No description") : std::move(description));
    // An empty icon keeps the sprite already there: the placeholder from Build, or the picture of
    // the item shown before.
    if (_ItemIcon && !icon.empty()) _ItemIcon->SetSprite(Sprite::Load(icon));
}

void GotItemAnimation::Open() {
    PopupAnimation::Open();
    fade_.Shown(*this, _WholeFade.get(), 3);
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(true);
    JsonValue params = JsonValue::object();
    // Without a name label the event is still logged, with an empty itemName.
    params["itemName"] = _ItemName ? _ItemName->text() : std::string{};
    Services::Analytics::Analytics::LogEventWithParams("got_item", std::move(params));
}

void GotItemAnimation::Close() {
    fade_.FadeOut(_WholeFade.get(), _ObjToDeactivate.get());
}

GotItemAnimation* GotItemAnimation::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotItem", {1000, 760});
    root->AddComponent<CanvasGroup>();
    GameObject* frame = root->Find("Frame");
    // The item's name stands on the frame's ribbon, its picture and description below.
    ShrinkToFit(Label(frame, "Name", "", 64, {0, 270}, {860, 100}));
    Picture(frame, "Icon", "ui/item_placeholder", {0, 40}, {280, 280});
    Label(frame, "Description", "", 42, {0, -190}, {900, 110})->SetWrapping(true);

    auto* popup = root->AddComponent<GotItemAnimation>();
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    // The empty path binds the group on the root itself, so the fade covers the whole popup.
    popup->_WholeFade = Bind<CanvasGroup>(*root, "");
    popup->_ItemIcon = Bind<Image>(*root, "Frame/Icon");
    popup->_ItemName = Bind<Text>(*root, "Frame/Name");
    popup->_ItemDesc = Bind<Text>(*root, "Frame/Description");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
