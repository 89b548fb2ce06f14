#include "rewards/GotMultiItem.h"

#include <string>

#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/Item.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void GotMultiItem::Awake() {
    if (_Collect) _Collect->onClick.AddListener(*this, [this] { Close(); });
}

void GotMultiItem::SetDetails(const std::vector<std::shared_ptr<const Item>>& items) {
    std::string names;
    for (const auto& item : items) {
        if (!item) continue;
        if (!names.empty()) names += '\n';
        names += LocalizationExtensions::GetLocalizedText(item->LocalizationNameKey, item->ItemName);
    }
    if (_Items) _Items->SetText(std::move(names));
}

GotMultiItem* GotMultiItem::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotMultiItem", {1000, 760});
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 270}, {900, 110});
    Localize(frame->Find("Title")->GetComponent<Text>(), "got_items_title");
    Label(frame, "Items", "", 48, {0, 20}, {900, 360})->SetWrapping(true);
    PushButton(frame, "Collect", "ui/button_green", {0, -280}, {420, 130}, " ");
    Localize(frame->Find("Collect/Text")->GetComponent<Text>(), "generic_collect");

    auto* popup = root->AddComponent<GotMultiItem>();
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Items = Bind<Text>(*root, "Frame/Items");
    popup->_Collect = Bind<Button>(*root, "Frame/Collect");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
