/*
 * Moves tiles between a field and a row of tray slots in answer to taps. Awake makes the slots;
 * Start records each tile's place and size in the field and attaches the tap listeners. A tap
 * looks the tile up in the slots: found there it goes back to its recorded place, otherwise it
 * takes a free slot. The slot entry changes at once and the tweens only follow, so a tap in
 * mid-move already sees the new state.
 */
#include "app/GameTest.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kMoveSeconds = 0.5f;

// Moves the rect under `parent` where it stands on screen.
void KeepPlaceUnder(RectTransform& rect, GameObject& parent) {
    // Read before the parent changes, because a rect placed by its anchors may stand elsewhere
    // under the new one.
    const Vec2 world = rect.transform().position().xy();
    rect.gameObject()->SetParent(&parent);
    ExtensionMethods::SetWorldPointByAnchors(rect, world);
}
}  // namespace

void GameTest::Awake() {
    for (int i = 0; i < _GridSize; ++i) AddSlot();
}

void GameTest::Start() {
    if (!_FieldParent) return;
    // The field's layout places the tiles once; from here on each tile moves on its own.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*_FieldParent);
    if (_FieldLayout) _FieldLayout->SetEnabled(false);
    for (Button* button : _FieldParent->gameObject()->GetComponentsInChildren<Button>()) {
        auto* rect = RectTransform::Of(button->gameObject());
        if (!rect) continue;
        // Anchored at its centre, standing where the layout put it.
        const Vec2 world = rect->transform().position().xy();
        // Also read before the anchors change: with both anchors on one point the size delta is
        // the size itself, so the tile keeps the size the layout gave it.
        const Vec2 size = rect->rect().size();
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetSizeDelta(size);
        ExtensionMethods::SetWorldPointByAnchors(*rect, world);
        tiles_.push_back({Ref<RectTransform>(rect), rect->anchoredPosition(), size});
        button->onClick.AddListener(*this, [this, button] { Tap(*button); });
    }
}

void GameTest::AddSlot() {
    if (!_SlotTemplate || !_Tray) return;
    GameObject* copy = Instantiate(_SlotTemplate.get(), _Tray->gameObject());
    copy->name = "Slot" + std::to_string(slots_.size());
    copy->SetActive(true);
    slots_.push_back(
        {Ref<RectTransform>(RectTransform::Of(copy)), Ref<Image>(copy->GetComponent<Image>()), {}});
}

RectTransform* GameTest::TileIn(int index) const {
    return index >= 0 && index < slotCount() ? slots_[index].tile.get() : nullptr;
}

Image* GameTest::SlotImage(int index) const {
    return index >= 0 && index < slotCount() ? slots_[index].image.get() : nullptr;
}

void GameTest::Tap(Button& button) {
    for (Tile& tile : tiles_) {
        if (tile.rect.get() != RectTransform::Of(button.gameObject())) continue;
        for (Slot& slot : slots_)
            if (slot.tile == tile.rect) {
                ToField(tile, slot);
                return;
            }
        ToTray(tile);
        return;
    }
}

void GameTest::ToTray(Tile& tile) {
    for (Slot& slot : slots_) {
        if (slot.tile || !slot.rect) continue;
        slot.tile = tile.rect;
        if (slot.image) slot.image->SetColor(kFilled);
        KeepPlaceUnder(*tile.rect, *slot.rect->gameObject());
        // Half the slot's size: a slot of 120 by 100 leaves the tile at 60 by 50.
        Move(*tile.rect, {0, 0}, slot.rect->rect().size() * 0.5f);
        return;
    }
    if (!_Tray) return;
    // One shake at a time, so the tray ends where it stood.
    shake_.Complete();
    shake_ = DOShakePosition(_Tray->transform(), 1, 10, 5, 90, true);
}

void GameTest::ToField(Tile& tile, Slot& slot) {
    // The other slots don't close up: with slots 0 to 2 filled, sending back the tile of slot 1
    // leaves a gap that the next tapped tile fills.
    slot.tile = {};
    if (slot.image) slot.image->SetColor(kEmpty);
    KeepPlaceUnder(*tile.rect, *_FieldParent->gameObject());
    Move(*tile.rect, tile.position, tile.size);
}

void GameTest::Move(RectTransform& rect, Vec2 position, Vec2 size) {
    // Tweens of an earlier move would go on writing the same position and size; the new ones start
    // from wherever the tile is now.
    Tween::KillAll(&rect);
    DOAnchorPos(rect, position, kMoveSeconds).SetEase(Ease::InOutSine);
    DOSizeDelta(rect, size, kMoveSeconds).SetEase(Ease::InOutSine);
}

}  // namespace Nilo
