#pragma once

#include "platform/engine/ui/LayoutGroup.h"

namespace engine {

// Children in one row or column: minimum sizes first, then towards the preferred sizes, then the
// space left is shared by flexibility. Negative spacing overlaps the children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { SetProperty(spacing_, s); }
    bool childControlWidth() const { return controlWidth_; }
    void SetChildControlWidth(bool on) { SetProperty(controlWidth_, on); }
    bool childControlHeight() const { return controlHeight_; }
    void SetChildControlHeight(bool on) { SetProperty(controlHeight_, on); }
    bool childForceExpandWidth() const { return expandWidth_; }
    void SetChildForceExpandWidth(bool on) { SetProperty(expandWidth_, on); }
    bool childForceExpandHeight() const { return expandHeight_; }
    void SetChildForceExpandHeight(bool on) { SetProperty(expandHeight_, on); }
    // A child takes the room of its size times its local scale along that axis.
    bool childScaleWidth() const { return scaleWidth_; }
    void SetChildScaleWidth(bool on) { SetProperty(scaleWidth_, on); }
    bool childScaleHeight() const { return scaleHeight_; }
    void SetChildScaleHeight(bool on) { SetProperty(scaleHeight_, on); }
    // The last child first.
    bool reverseArrangement() const { return reverse_; }
    void SetReverseArrangement(bool on) { SetProperty(reverse_, on); }

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                       float& flexible) const;
    float ScaleFactor(const RectTransform& child, int axis) const;

    float spacing_ = 0;
    bool controlWidth_ = true, controlHeight_ = true;
    bool expandWidth_ = true, expandHeight_ = true;
    bool scaleWidth_ = false, scaleHeight_ = false;
    bool reverse_ = false;
};

}  // namespace engine
