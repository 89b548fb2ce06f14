/*
 * Sizes and places the picture children of a row in three steps: collect those that qualify, add
 * up their widths, then set them out from the left so that the whole group is centred. Start runs
 * it once, so a later change to a sprite, a child or the row needs another call to ApplyLayout.
 */
#include "ui/CustomHorizontalLayout.h"

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/VerticalPadding.h"

using namespace engine;

void CustomHorizontalLayout::ApplyLayout() {
    auto* row = RectTransform::Of(gameObject());
    if (!row) return;
    struct Item {
        RectTransform* rect;
        Vec2 size;
    };
    std::vector<Item> items;
    float rowHeight = row->rect().height;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* child = gameObject()->GetChild(i);
        auto* image = child->GetComponent<Image>();
        auto* rect = RectTransform::Of(child);
        if (!child->activeInHierarchy() || !image || !image->sprite() || !rect) continue;
        float height = rowHeight;
        if (auto* pad = child->GetComponent<VerticalPadding>()) height = rowHeight - 2 * pad->padding;
        Vec2 picture = image->sprite()->size;
        // Keeps the picture's shape: a 200 by 100 sprite at height 80 becomes 160 wide. A sprite
        // of no height gets width 0 instead of a division by zero.
        float width = picture.y > 0 ? picture.x / picture.y * height : 0;
        items.push_back({rect, {width, height}});
    }
    float total = 0;
    for (const Item& item : items) total += item.size.x + spacing;
    // The sum counts a gap after the last item too; three items of 100 with spacing 5 give 315,
    // then 310.
    if (total > spacing) total -= spacing;
    float x = (row->rect().width - total) / 2;
    for (const Item& item : items) {
        item.rect->SetSizeDelta(item.size);
        item.rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        item.rect->SetPivot({0.5f, 0.5f});
        item.rect->SetAnchoredPosition({x + item.size.x / 2, 0});
        x += item.size.x + spacing;
    }
}
