#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LayoutGroup;
class RectTransform;
}  // namespace engine

namespace Nilo {

// A tile-tray prototype: tapping a tile of the field moves it into the first free slot of the
// tray; tapping it there sends it back to its place. A full tray shakes instead.
class GameTest : public engine::Component {
public:
    static constexpr engine::Color kFilled{1.0f, 0.435f, 0.49f, 1};   // berry
    static constexpr engine::Color kEmpty{0.29f, 0.208f, 0.282f, 1};  // ink

    engine::Ref<engine::RectTransform> _FieldParent;
    // The field's layout: it places the tiles once, then is switched off.
    engine::Ref<engine::LayoutGroup> _FieldLayout;
    engine::Ref<engine::RectTransform> _Tray;
    engine::Ref<engine::GameObject> _SlotTemplate;
    int _GridSize = 7;

    // One more slot at the tray's end.
    void AddSlot();
    void Tap(engine::Button& tile);

    int slotCount() const { return static_cast<int>(slots_.size()); }
    // The tile in slot `index`, or null while it is free.
    engine::RectTransform* TileIn(int index) const;
    engine::Image* SlotImage(int index) const;
    bool shaking() const { return shake_.IsActive(); }

protected:
    void Awake() override;
    void Start() override;

private:
    struct Slot {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::RectTransform> tile;
    };
    struct Tile {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 position;
        engine::Vec2 size;
    };
    void ToTray(Tile& tile);
    void ToField(Tile& tile, Slot& slot);
    void Move(engine::RectTransform& rect, engine::Vec2 position, engine::Vec2 size);

    std::vector<Slot> slots_;
    std::vector<Tile> tiles_;
    engine::TweenHandle shake_;
};

}  // namespace Nilo
