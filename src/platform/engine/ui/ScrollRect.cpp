/*
 * Moves a content rect under a viewport by comparing the bounds of both in the viewport's local
 * space. Drag events place the content from where the drag began, while the per-frame update
 * estimates the speed during a drag and, once it ends, lets the content coast or spring back to
 * the edge. Both rely on one calculation of how far the content must shift to cover the view
 * again. The update finishes by comparing the position and bounds with those it last stored, and
 * reports a change to listeners whatever caused it.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

// Spring towards `target` that neither overshoots nor stalls, as for a camera follow.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The lower limit keeps the division below finite when the elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which keeps the spring stable for long frames. With a
    // smooth time of 0.1 and a frame of 0.02, x is 0.4 and decay about 0.67.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or crossed the target from the side it started on; the value then
    // lands on the target and the speed becomes 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

// Past the edge the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
    // The result keeps the sign of the stretch and approaches the view's size without reaching it:
    // a pull of 200 past the edge of a 200 view shows as about 71.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float& On(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// Takes temporaries too, such as the result of size(), which the reference-returning overload
// cannot bind.
float On(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_) return v;
    return RectTransform::Of(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = viewport();
    if (!view) return {};
    Rect r = view->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = viewport();
    RectTransform* content = content_;
    if (!view || !content) return {};
    // Starts inverted, so the first corner replaces both ends.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : content->GetWorldCorners()) {
        Vec2 p = view->transform().InverseTransformPoint(corner).xy();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot.
    Bounds view_ = ViewBounds();
    Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = On(view_.size(), axis) - On(b.size(), axis);
        if (excess > 0) {
            // Content 60 high in a view of 100 with pivot y 1 has an excess of 40, all added
            // below, so it rests at the top. After this the bounds are never smaller than the
            // view, so a gap on one side can be closed without opening one on the other.
            On(b.min, axis) -= excess * On(pivot, axis);
            On(b.max, axis) += excess * (1 - On(pivot, axis));
        }
    }
    return b;
}

// The shift that makes the content cover the view again after moving by `delta`; zero on an axis
// with no gap or with scrolling off. With a view of 0 to 100 and content from -50 to 150, a delta
// of 80 puts the left end at 30, so the offset is -30. `delta` is in anchored units but is added
// to viewport-space bounds, which is why the content should be a direct child.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    Vec2 min = content.min, max = content.max;
    if (horizontal_) {
        min.x += delta.x;
        max.x += delta.x;
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (vertical_) {
        min.y += delta.y;
        max.y += delta.y;
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* content = content_;
    if (!content) return;
    Vec2 current = content->anchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* view = viewport();
    if (!isActiveAndEnabled() || !view || !content_) return;
    velocity_ = {};
    view->ScreenPointToLocalPoint(e.position, pointerStart_);
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* view = viewport();
    if (!dragging_ || !isActiveAndEnabled() || !view || !content_) return;
    Vec2 local;
    if (!view->ScreenPointToLocalPoint(e.position, local)) return;
    // Measured from the start of the drag rather than from the last event, so the edge resistance
    // applied below does not build up from one event to the next.
    Vec2 position = contentStart_ + (local - pointerStart_);
    Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Now exactly at the edge if it was past it, which is where Clamped stays. Elastic then lets
    // it back out by the damped part of the overshoot.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Bounds viewBounds = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds.size().y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_;
    if (!content) return;
    // Unscaled time keeps scrolling alive when the game's time scale is 0. A zero step is skipped
    // because the speed below is divided by it.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType_ == MovementType::Elastic && On(offset, axis) != 0) {
                float speed = On(velocity_, axis);
                On(position, axis) = SmoothDamp(On(position, axis), On(position, axis) + On(offset, axis),
                                                speed, elasticity_, dt);
                On(velocity_, axis) = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia_) {
                float& v = On(velocity_, axis);
                // Raising the rate to the power of dt makes the slowdown independent of frame
                // rate: at 0.135, a speed of 1000 falls to about 367 after half a second, however
                // many frames that took.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1) v = 0;
                On(position, axis) += v * dt;
            } else {
                On(velocity_, axis) = 0;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia_) {
        // Must run before previousPosition_ is updated below. Blending makes the release speed
        // reflect recent motion rather than one frame, and a finger held still lets it fade
        // towards 0.
        Vec2 moved = (content->anchoredPosition() - previousPosition_) / dt;
        velocity_ = Vec2::Lerp(velocity_, moved, std::min(1.0f, dt * 10));
    }
    Bounds view = ViewBounds(), bounds = ContentBounds();
    if (!(view == previousView_) || !(bounds == previousContent_) ||
        content->anchoredPosition() != previousPosition_) {
        // Stored before the event is raised, so a listener that moves the content causes one more
        // event on the next update instead of being missed.
        previousView_ = view;
        previousContent_ = bounds;
        previousPosition_ = content->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = On(content.size(), axis) - On(view.size(), axis);
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= 0) return On(view.min, axis) > On(content.min, axis) ? 1.0f : 0.0f;
    // With 200 hidden and the content's low end 50 below the view's, this gives 0.25. Content
    // pulled past an edge gives values outside 0 to 1.
    return (On(view.min, axis) - On(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

// The inverse of NormalizedOnAxis: 0.25 with 200 hidden puts the content's low end 50 below the
// view's. The value is not clamped, and the position is set directly, so this also works on an
// axis whose scrolling is off.
void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* content = content_;
    if (!content) return;
    Bounds view = ViewBounds(), bounds = ContentBounds();
    float hidden = On(bounds.size(), axis) - On(view.size(), axis);
    float wantedMin = On(view.min, axis) - value * hidden;
    Vec2 position = content->anchoredPosition();
    On(position, axis) += wantedMin - On(bounds.min, axis);
    if (position != content->anchoredPosition()) content->SetAnchoredPosition(position);
}

}  // namespace engine
