/*
 * Turns anchors, pivot, anchored position and size delta into a local rectangle and a transform
 * position. Setters store their values and then call Apply, which recomputes both from the
 * parent's rectangle and passes a changed rectangle down to the children. Moving to another parent
 * also runs Apply, through the subscription made in Awake. The world and screen queries read the
 * stored rectangle through the transform.
 */
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/GameObject.h"

namespace engine {

RectTransform* RectTransform::Create(std::string name, GameObject* parent) {
    auto* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject* go) {
    return go ? go->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    pivot_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    anchoredPosition_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Apply();
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5 and width
// 100, a change of 10 makes the width 90 and shifts the pivot by 5, so the right edge stays at 5 +
// 45 = 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    Vec2 change = v - offsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vec2::Scale(change, Vec2::one() - pivot_);
    Apply();
}

// The mirror case: the size grows by the change and the pivot moves by its own share, which keeps
// the lower-left corner still.
void RectTransform::SetOffsetMax(Vec2 v) {
    Vec2 change = v - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vec2::Scale(change, pivot_);
    Apply();
}

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
    Apply();
}

// Solves Apply's size formula for sizeDelta. In a parent 400 wide with anchors at 0.25 and 0.75, a
// size of 300 needs 300 - 200 = 100. Without a parent rectangle the anchors add nothing, and
// sizeDelta is the size.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    auto* parent = parentRect();
    Vec2 parentSize = parent ? parent->rect().size() : Vec2{};
    if (axis == RectAxis::Horizontal)
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    Apply();
}

RectTransform* RectTransform::parentRect() const {
    auto* go = gameObject();
    return go && go->parent() ? go->parent()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::SetParent(GameObject* parent) {
    gameObject()->SetParent(parent, false);
}

void RectTransform::Awake() {
    // A new parent means a new rectangle to measure the anchors against, even though no field here
    // has changed.
    hierarchySubscription_ = gameObject()->hierarchyChanged().Subscribe([this](HierarchyChange change) {
        if (change == HierarchyChange::Parent) Apply();
    });
    Apply();
}

void RectTransform::Apply() {
    GameObject* go = gameObject();
    if (!go) return;  // not attached yet
    auto* parent = parentRect();
    Rect parentRect = parent ? parent->rect() : Rect{};
    Vec2 anchorSpan = anchorMax_ - anchorMin_;
    // The anchors' share of the parent plus a fixed part: anchors 0 to 1 with a sizeDelta of -20
    // in a parent 400 wide give 380.
    Vec2 size = Vec2::Scale(parentRect.size(), anchorSpan) + sizeDelta_;
    // The rectangle is relative to the pivot, which is the local origin: width 100 with pivot 0.5
    // runs from -50 to 50.
    Rect next(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);

    // The point inside the parent that the anchored position is measured from.
    Vec2 anchorPoint = anchorMin_ + Vec2::Scale(anchorSpan, pivot_);
    // The parent's rectangle is relative to its own pivot, so the count starts at its min corner.
    // For a parent 400 wide with pivot 0.5 and both anchors at 0, the reference is -200, and an
    // anchored x of 60 gives a local x of -140.
    Vec2 reference = parentRect.min() + Vec2::Scale(parentRect.size(), anchorPoint);
    Vec2 local = reference + anchoredPosition_;
    // Only x and y are written, so a z set elsewhere is kept.
    go->transform.localPosition.x = local.x;
    go->transform.localPosition.y = local.y;

    // Compares rectangles, not positions. A new pivot alone changes the rectangle but not the
    // size, so children are placed again and no size event is raised.
    bool moved = !(next == rect_);
    bool resized = next.size() != rect_.size();
    // Stored before the children run, because they compute their own rectangles from this one.
    rect_ = next;
    if (moved) {
        // A child whose rectangle comes out the same does not go further down, so the update ends
        // where sizes no longer depend on the parent. A pure move skips this loop, as children
        // follow through their transforms.
        for (int i = 0; i < go->childCount(); ++i)
            if (auto* child = go->GetChild(i)->GetComponent<RectTransform>()) child->Apply();
    }
    // Raised last, so listeners find this object and its children already up to date.
    if (resized) sizeChanged_.Raise();
}

// The corners go round from the min corner: (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax,
// yMin).
std::array<Vec2, 4> RectTransform::GetWorldCorners() const {
    const Transform& t = transform();
    Rect r = rect_;
    return {t.TransformPoint({r.xMin(), r.yMin()}).xy(), t.TransformPoint({r.xMin(), r.yMax()}).xy(),
            t.TransformPoint({r.xMax(), r.yMax()}).xy(), t.TransformPoint({r.xMax(), r.yMin()}).xy()};
}

// Takes the extremes of all four corners, because rotation or negative scale can make any of them
// the smallest or largest. For a rotated object the result is larger than the object itself.
Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldCenter() const {
    return transform().TransformPoint(rect_.center()).xy();
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& local,
                                            const ScreenToWorld& camera) const {
    // With no camera function, screen and world coordinates are taken as the same.
    Vec2 world = camera ? camera(screenPoint) : screenPoint;
    Vec3 scale = transform().lossyScale();
    // A scale of nearly zero on either axis cannot be inverted; `local` is then left untouched and
    // the point counts as not contained.
    if (std::fabs(scale.x) < 1e-9f || std::fabs(scale.y) < 1e-9f) return false;
    local = transform().InverseTransformPoint(world).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint, const ScreenToWorld& camera) const {
    Vec2 local;
    if (!ScreenPointToLocalPoint(screenPoint, local, camera)) return false;
    // Inclusive on every edge, so a point on a shared border hits both neighbours the same way.
    return local.x >= rect_.xMin() && local.x <= rect_.xMax() && local.y >= rect_.yMin() &&
           local.y <= rect_.yMax();
}

}  // namespace engine
