/*
 * Measures and places children along one axis at a time, treating the group's own direction as a
 * sum of children and the other direction as the largest child. CalcAlongAxis stores the totals
 * that SetChildrenAlongAxis later reads back to share out the room, so it must run first for the
 * same axis. Both take child sizes and scales from the same helpers, which keeps the totals and
 * the placement in step.
 */
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

// A child whose size is not controlled reports its current size as both minimum and preferred.
// Forced expansion still gives it a flexibility of at least 1, so its slot can grow while the
// child itself does not.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    bool expand = axis == 0 ? expandWidth_ : expandHeight_;
    if (!control) {
        min = preferred = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (expand) flexible = std::max(flexible, 1.0f);
}

float HorizontalOrVerticalLayoutGroup::ScaleFactor(const RectTransform& child, int axis) const {
    if (!(axis == 0 ? scaleWidth_ : scaleHeight_)) return 1;
    const Vec3& scale = child.transform().localScale;
    return axis == 0 ? scale.x : scale.y;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    // True when the axis crosses the group's direction, such as width (axis 0) in a vertical
    // group.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (auto& ref : rectChildren()) {
        if (!ref) continue;
        float min, preferred, flexible;
        GetChildSizes(*ref, axis, min, preferred, flexible);
        float scale = ScaleFactor(*ref, axis);
        min *= scale;
        preferred *= scale;
        flexible *= scale;
        if (alongOtherAxis) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, but the last has no gap after it: three children of 50 with
    // spacing 10 make 170, not 180.
    if (!alongOtherAxis && childCountInLayout() > 0) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Vec2 rectSize = rectTransform().rect().size();
    float size = axis == 0 ? rectSize.x : rectSize.y;
    bool control = axis == 0 ? controlWidth_ : controlHeight_;
    float alignment = GetAlignmentOnAxis(axis);
    float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    bool alongOtherAxis = isVertical != (axis == 1);
    auto sizeDeltaOf = [axis](const RectTransform& r) {
        return axis == 0 ? r.sizeDelta().x : r.sizeDelta().y;
    };

    if (alongOtherAxis) {
        float inner = size - padding;
        for (auto& ref : rectChildren()) {
            if (!ref) continue;
            float min, preferred, flexible;
            GetChildSizes(*ref, axis, min, preferred, flexible);
            float scale = ScaleFactor(*ref, axis);
            // A flexible child fills the inner space, others stop at their preferred size, and
            // none goes below its minimum. With 200 inside, a minimum of 50 and a preferred size
            // of 120, the result is 200 if flexible and 120 if not.
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required * scale);
            // An uncontrolled child keeps its size and is only aligned within the slot worked out
            // for it.
            if (control)
                SetChildAlongAxisWithScale(*ref, axis, start, required, scale);
            else
                SetChildAlongAxisWithScale(*ref, axis, start + (required - sizeDeltaOf(*ref)) * alignment,
                                           scale);
        }
        return;
    }

    float pos = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // Without flexible children the whole row moves by the alignment. Otherwise the surplus is
        // split by flexibility: 100 spare over a total of 2 adds 50 per unit.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    // How far the sizes go from minimum to preferred: totals of 100 and 300 in a size of 200 give
    // 0.5, so a child with 20 and 60 gets 40. Equal totals are left out to avoid dividing by zero.
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) /
                                   (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    for (int k = 0; k < count; ++k) {
        // Reversing changes only the order of visits; positions still advance from the left or
        // top.
        const auto& ref = children[reverse_ ? count - 1 - k : k];
        if (!ref) continue;
        float min, preferred, flexible;
        GetChildSizes(*ref, axis, min, preferred, flexible);
        float scale = ScaleFactor(*ref, axis);
        float childSize = math::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxisWithScale(*ref, axis, pos, childSize, scale);
        else
            SetChildAlongAxisWithScale(*ref, axis, pos + (childSize - sizeDeltaOf(*ref)) * alignment, scale);
        // The size handed to the child is unscaled, so the scale is applied here to match the
        // scaled totals.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine
