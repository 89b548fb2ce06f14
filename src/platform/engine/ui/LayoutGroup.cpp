/*
 * Collects the children a group has to place, keeps the group's own totals and turns edge
 * distances into anchored positions. The horizontal input step fills the child list, so it has to
 * run before anything reads that list. Changes of settings, size or children go through SetDirty
 * to the LayoutRebuilder, while the subscriptions live only between OnEnable and OnDisable.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

// Copies the settings only. The child list and totals start empty until the copy's own layout
// pass, and the subscriptions are left out because their callbacks capture the other group's
// `this`.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

void LayoutGroup::SetPadding(RectOffset p) {
    SetProperty(padding_, p);
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
    SetProperty(childAlignment_, a);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    GameObject* go = gameObject();
    for (int i = 0; i < go->childCount(); ++i) {
        GameObject* child = go->GetChild(i);
        // Checks the child's own active flag, not the hierarchy's, so a child's place in the list
        // does not depend on whether its ancestors are on.
        if (!child->activeSelf() || LayoutUtility::IgnoresLayout(*child)) continue;
        if (auto* rt = RectTransform::Of(child)) rectChildren_.emplace_back(rt);
    }
}

void LayoutGroup::SetDirty() {
    if (!isActiveAndEnabled()) return;
    if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::OnEnable() {
    if (auto* rt = RectTransform::Of(gameObject()))
        sizeSubscription_ = rt->sizeChanged().Subscribe([this] { SetDirty(); });
    // Children coming, going, reordering or turning on and off change what there is to place.
    hierarchySubscription_ = gameObject()->hierarchyChanged().Subscribe([this](HierarchyChange change) {
        // Other kinds of hierarchy change leave the set of children as it was, so they ask for
        // nothing.
        if (change == HierarchyChange::Children) SetDirty();
    });
    SetDirty();
}

// Marks the layout directly, because SetDirty returns early once the group no longer counts as
// active and enabled.
void LayoutGroup::OnDisable() {
    sizeSubscription_.Reset();
    hierarchySubscription_.Reset();
    // The parent's layout loses this group's sizes.
    if (auto* rt = RectTransform::Of(gameObject())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    (axis == 0 ? totalMin_.x : totalMin_.y) = totalMin;
    (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = totalPreferred;
    (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorAcross(childAlignment_) : AnchorDown(childAlignment_);
}

// Spreads the spare room by the alignment fraction. With a width of 200, padding of 10 on both
// sides and content of 100, 80 is spare; at a fraction of 0.5 the content starts at 10 + 40 = 50.
// Content that is too large makes the spare room negative, so any fraction above 0 pulls the start
// back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    Vec2 size = rectTransform().rect().size();
    float available = axis == 0 ? size.x : size.y;
    return (axis == 0 ? padding_.left : padding_.top) + (available - required) * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    SetChildAlongAxisWithScale(child, axis, pos, size, 1);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxisWithScale(child, axis, pos, 1);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size,
                                             float scaleFactor) {
    // Starts from the current sizeDelta so the other axis keeps its size. With both anchors on one
    // point, sizeDelta is the size itself.
    Vec2 sizeDelta = child.sizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(sizeDelta);
    SetChildAlongAxisWithScale(child, axis, pos, scaleFactor);
}

// Converts an edge distance into the pivot's position. At `pos` 10, a child 100 wide with pivot
// 0.5 and scale 1 gets x = 60. Downwards is negative y, so a height of 40 at `pos` 10 gives y =
// -30.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor) {
    child.SetAnchors({0, 1}, {0, 1});
    Vec2 size = child.sizeDelta();
    if (axis == 0)
        SetChildPosition(child, 0, pos + size.x * child.pivot().x * scaleFactor);
    else
        SetChildPosition(child, 1, -pos - size.y * (1 - child.pivot().y) * scaleFactor);
}

void LayoutGroup::SetChildPosition(RectTransform& child, int axis, float anchored) {
    Vec2 p = child.anchoredPosition();
    (axis == 0 ? p.x : p.y) = anchored;
    child.SetAnchoredPosition(p);
}

}  // namespace engine
