/*
 * Builds a popup with one ready-made row for each item count from one to kMaxItems, and fills the
 * row that fits the items given. Build has to come first, since SetDetails picks from the layouts
 * it stores. Open then starts a three-second timer in fade_, which calls Close, and Close fades
 * the panel and hides it.
 */
#include "rewards/GotMultiItem.h"

#include <string>

#include "app/LocalizationExtensions.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/Item.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void GotMultiItem::SetDetails(const std::vector<std::shared_ptr<const Item>>& items) {
    const int n = static_cast<int>(items.size());
    if (n < 1 || n > static_cast<int>(layouts.size())) {
        Log::Error("GotMultiItem: no layout for " + std::to_string(n) + " items; nothing shown");
        return;
    }
    // The rows are switched off before one is switched on, so a second call with another count
    // can't leave two rows on screen. The count is checked before this, so a rejected list changes
    // nothing.
    for (const auto& layout : layouts)
        if (layout) layout->SetActive(false);
    // Rows are stored by count minus one: three items use layouts[2].
    GameObject* layout = layouts[n - 1].get();
    if (!layout) return;
    layout->SetActive(true);
    for (int i = 0; i < n && i < layout->childCount(); ++i) {
        GameObject* cell = layout->GetChild(i);
        if (!items[i]) continue;
        // The popup is still hidden here: its cells are looked into inactive.
        if (auto* name = cell->GetComponentInChildren<Text>(true))
            name->SetText(
                LocalizationExtensions::GetLocalizedText(items[i]->LocalizationNameKey, items[i]->ItemName));
        if (auto* icon = cell->GetComponentInChildren<Image>(true); icon && !items[i]->Icon.empty())
            icon->SetSprite(Sprite::Load(items[i]->Icon));
    }
}

void GotMultiItem::Open() {
    PopupAnimation::Open();
    fade_.Shown(*this, _WholeFade.get(), 3);
}

void GotMultiItem::Close() {
    fade_.FadeOut(_WholeFade.get(), _ObjToDeactivate.get());
}

GotMultiItem* GotMultiItem::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "GotMultiItem", {1100, 760});
    root->AddComponent<CanvasGroup>();
    GameObject* frame = root->Find("Frame");
    Label(frame, "Title", "", 72, {0, 270}, {900, 110});
    Localize(frame->Find("Title")->GetComponent<Text>(), "got_items_title");

    auto* popup = root->AddComponent<GotMultiItem>();
    for (int count = 1; count <= kMaxItems; ++count) {
        GameObject* layout =
            Rect(frame, "Layout" + std::to_string(count), {0, -20}, {1000, 400})->gameObject();
        for (int i = 0; i < count; ++i) {
            // Centres the row: cells stand 200 apart around zero, so three land at -200, 0 and
            // 200, and five run from -400 to 400. With 190-wide cells the five reach 495 to each
            // side, just inside the 1000-wide layout.
            const float x = 200.f * static_cast<float>(i) - 100.f * static_cast<float>(count - 1);
            GameObject* cell = Rect(layout, "Item" + std::to_string(i), {x, 0}, {190, 320})->gameObject();
            Picture(cell, "Icon", "ui/item_placeholder", {0, 40}, {170, 170});
            Label(cell, "Name", "", 34, {0, -100}, {196, 100})->SetWrapping(true);
        }
        layout->SetActive(false);
        popup->layouts.emplace_back(layout);
    }
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_WholeFade = Bind<CanvasGroup>(*root, "");
    root->SetActive(false);
    return popup;
}

}  // namespace Nilo
