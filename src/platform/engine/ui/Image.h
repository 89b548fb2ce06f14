#pragma once

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutInterfaces.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {

// A sprite (or a plain coloured rectangle) in the object's rect: whole, nine-sliced, or partly
// filled for bars and radial timers.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins per method: Horizontal Left/Right; Vertical Bottom/Top; Radial90 the corners
    // BottomLeft, TopLeft, TopRight, BottomRight; Radial180 and Radial360 Bottom, Right, Top, Left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

    const SpriteHandle& sprite() const { return sprite_; }
    void SetSprite(SpriteHandle sprite);
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = math::Clamp01(amount); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the rect to the sprite's own pixel size.
    void SetNativeSize();

    float preferredWidth() const override { return sprite_ ? sprite_->size.x : 0; }
    float preferredHeight() const override { return sprite_ ? sprite_->size.y : 0; }

    void Populate(DrawItem& item) const override;

private:
    Rect DrawRect() const;
    void AddSliced(DrawItem& item, Rect r) const;
    void AddFilled(DrawItem& item, Rect r) const;
    void AddRadial(DrawItem& item, Rect r) const;

    SpriteHandle sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace engine
