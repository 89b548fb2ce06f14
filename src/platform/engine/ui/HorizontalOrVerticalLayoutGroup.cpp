#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/ui/LayoutUtility.h"

namespace engine {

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

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float padding = axis == 0 ? this->padding().horizontal() : this->padding().vertical();
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    bool alongOtherAxis = isVertical != (axis == 1);
    for (auto& ref : rectChildren()) {
        if (!ref) continue;
        float min, preferred, flexible;
        GetChildSizes(*ref, axis, min, preferred, flexible);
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
            float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*ref, axis, start, required);
            else
                SetChildAlongAxis(*ref, axis, start + (required - sizeDeltaOf(*ref)) * alignment);
        }
        return;
    }

    float pos = axis == 0 ? this->padding().left : this->padding().top;
    float flexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        else if (GetTotalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = math::Clamp01((size - GetTotalMinSize(axis)) /
                                   (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (auto& ref : rectChildren()) {
        if (!ref) continue;
        float min, preferred, flexible;
        GetChildSizes(*ref, axis, min, preferred, flexible);
        float childSize = math::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (control)
            SetChildAlongAxis(*ref, axis, pos, childSize);
        else
            SetChildAlongAxis(*ref, axis, pos + (childSize - sizeDeltaOf(*ref)) * alignment);
        pos += childSize + spacing_;
    }
}

}  // namespace engine
