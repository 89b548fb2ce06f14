#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/LayoutInterfaces.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

// Places the active children of its object that take part in layout. It is also a layout element:
// its sizes are what its children add up to.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_.x; }
    float preferredWidth() const override { return totalPreferred_.x; }
    float flexibleWidth() const override { return totalFlexible_.x; }
    float minHeight() const override { return totalMin_.y; }
    float preferredHeight() const override { return totalPreferred_.y; }
    float flexibleHeight() const override { return totalFlexible_.y; }

    void SetDirty();

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override;
    void OnDisable() override;

    RectTransform& rectTransform() const { return *RectTransform::Of(gameObject()); }
    const std::vector<Ref<RectTransform>>& rectChildren() const { return rectChildren_; }
    int childCountInLayout() const { return static_cast<int>(rectChildren_.size()); }

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
    float GetTotalPreferredSize(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
    float GetTotalFlexibleSize(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Pins the child to the parent's top-left and places it `pos` in from the left or top edge.
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // The same for a child drawn at `scaleFactor` times its size: it takes that much room.
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float size, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float pos, float scaleFactor);
    // The last step of placing a child: its anchored x (axis 0) or y (axis 1) becomes `anchored`.
    // A group that animates its children overrides this; sizes are always applied at once.
    virtual void SetChildPosition(RectTransform& child, int axis, float anchored);

    // A setting that does not change asks for no new layout.
    template <class T>
    void SetProperty(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }

private:
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Vec2 totalMin_, totalPreferred_, totalFlexible_;
    std::vector<Ref<RectTransform>> rectChildren_;
    Subscription sizeSubscription_, hierarchySubscription_;
};

}  // namespace engine
