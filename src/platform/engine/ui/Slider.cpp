/*
 * Keeps a number within a range and maps it to and from a position along one axis. Set is the path
 * for value changes: it clamps, compares, stores, redraws and, if asked, notifies. Pointer input
 * runs the other way, from a screen point to a fraction of the track to SetNormalizedValue, which
 * ends in Set. Both ways flip the fraction for reversed sliders.
 */
#include "platform/engine/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {
namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
}  // namespace

float Slider::Clamped(float v) const {
    // The bounds are sorted first, so a range given as 10 to 0 clamps as well.
    v = math::Clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    return min_ == max_ ? 0 : math::InverseLerp(min_, max_, value_);
}

void Slider::Set(float v, bool notify) {
    float next = Clamped(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
    // Set returns early when the value still fits, yet its place has moved: 5 is halfway in 0 to
    // 10 but a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Slider::Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fill_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handle_ = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    int axis = AxisOf(direction_);
    bool reversed = Reversed(direction_);
    if (RectTransform* fill = fill_) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (reversed)
            (axis == 0 ? lo.x : lo.y) = 1 - t;
        else
            (axis == 0 ? hi.x : hi.y) = t;
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handle_) {
        Vec2 lo{0, 0}, hi{1, 1};
        // Both anchors meet at one point along the axis, so the handle travels with the value
        // where the fill stretches.
        float at = reversed ? 1 - t : t;
        (axis == 0 ? lo.x : lo.y) = at;
        (axis == 0 ? hi.x : hi.y) = at;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(const PointerEventData& e) {
    // The handle moves inside its parent; without one, the fill's parent or the slider itself.
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fill_) area = f->parentRect();
    if (!area) area = RectTransform::Of(gameObject());
    Vec2 local;
    if (!area || !area->ScreenPointToLocalPoint(e.position, local)) return;
    Rect r = area->rect();
    int axis = AxisOf(direction_);
    float span = axis == 0 ? r.width : r.height;
    if (span <= 0) return;
    // Measured from the area's own edge: with xMin -100, width 200 and local x 50, t is 0.75, or
    // 0.25 once reversed.
    float t = math::Clamp01(axis == 0 ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span);
    SetNormalizedValue(Reversed(direction_) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e);
}

}  // namespace engine
