#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace engine {

class GameObject;

// Maps a screen point to a world point on the canvas plane; for canvases seen through a camera.
// Screen-space overlay canvases need none: their world units are screen pixels.
using ScreenToWorld = std::function<Vec2(Vec2 screenPoint)>;

enum class RectAxis { Horizontal = 0, Vertical = 1 };

// The rectangle of a UI object, placed by anchors in its parent's rectangle. It owns the object's
// transform.localPosition, so world positions of UI objects read as for any other object.
class RectTransform final : public Component {
public:
    // A new UI object with a rect transform under `parent`.
    static RectTransform* Create(std::string name, GameObject* parent);
    static RectTransform* Of(const GameObject* go);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Lower-left and upper-right corners relative to the anchors.
    Vec2 offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta_, pivot_); }
    Vec2 offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta_, Vec2::one() - pivot_); }
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Anchors at the parent's corners, no offsets: fills the parent.
    void Stretch();
    // Size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // In local space, relative to the pivot.
    Rect rect() const { return rect_; }
    // Lower-left, upper-left, upper-right, lower-right.
    std::array<Vec2, 4> GetWorldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    Vec2 WorldCenter() const;

    RectTransform* parentRect() const;

    // Moves the object under `parent`, placed there by its anchors. Any move to another parent
    // (GameObject::SetParent too) places the rect again at once.
    void SetParent(GameObject* parent);

    // Raised when the rect's size changes (parent resize, anchors, size delta).
    Event<>& sizeChanged() { return sizeChanged_; }

    // Screen point to a point in this rect's local space; false when the plane cannot be reached.
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local, const ScreenToWorld& camera = {}) const;
    bool ContainsScreenPoint(Vec2 screenPoint, const ScreenToWorld& camera = {}) const;

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }

private:
    void Apply();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    Event<> sizeChanged_;
    Subscription hierarchySubscription_;
};

}  // namespace engine
