/*
 * Builds tweens of UI components by pairing a getter with a setter and handing both to Tween,
 * which makes the tween and returns its handle. Properties with a matching getter and setter pass
 * through one template; single axes, graphic alpha and material floats bring accessors of their
 * own. Nothing is written here directly, so a change takes the same path as a call to the
 * component's setter.
 */
#include "platform/engine/tween/UiTweens.h"

#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"

namespace engine {
namespace {

// A property the component reads and writes through its own getter and setter.
template <class T, class V>
TweenHandle Property(T& target, V (T::*get)() const, void (T::*set)(V), V to, float duration) {
    // V is deduced from the getter, the setter and `to` alike, so the three must agree exactly; a
    // getter returning a reference does not fit. The lambdas hold the member pointers by value
    // because they outlive this call.
    return Tween::To(
        Ref<T>(&target), [get](T& t) { return (t.*get)(); }, [set](T& t, const V& v) { (t.*set)(v); }, to,
        duration);
}

// One axis of a rect's anchored position.
template <float Vec2::*Axis>
float AnchorAxis(RectTransform& r) {
    return r.anchoredPosition().*Axis;
}
template <float Vec2::*Axis>
void SetAnchorAxis(RectTransform& r, const float& value) {
    // The position is read afresh at each write, so the other axis keeps what another tween gave
    // it: x = 30 on (10, 50) gives (30, 50), and x and y can move at once.
    Vec2 p = r.anchoredPosition();
    p.*Axis = value;
    r.SetAnchoredPosition(p);
}

}  // namespace

TweenHandle DOFade(Graphic& graphic, float alpha, float duration) {
    return Tween::ToAlpha(
        Ref<Graphic>(&graphic), [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); }, alpha, duration);
}

TweenHandle DOColor(Graphic& graphic, Color to, float duration) {
    // The whole color moves, so alpha runs to `to.a` as well.
    return Property(graphic, &Graphic::color, &Graphic::SetColor, to, duration);
}

TweenHandle DOFade(CanvasGroup& group, float alpha, float duration) {
    return Property(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, duration);
}

TweenHandle DOAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Property(rect, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, to,
                    duration);
}

TweenHandle DOAnchorPosX(RectTransform& rect, float to, float duration) {
    return Tween::To(Ref<RectTransform>(&rect), AnchorAxis<&Vec2::x>, SetAnchorAxis<&Vec2::x>, to, duration);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float to, float duration) {
    return Tween::To(Ref<RectTransform>(&rect), AnchorAxis<&Vec2::y>, SetAnchorAxis<&Vec2::y>, to, duration);
}

TweenHandle DOSizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return Property(rect, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, to, duration);
}

TweenHandle DOFillAmount(Image& image, float to, float duration) {
    return Property(image, &Image::fillAmount, &Image::SetFillAmount, to, duration);
}

TweenHandle DOValue(Slider& slider, float to, float duration) {
    return Property(slider, &Slider::value, &Slider::SetValue, to, duration);
}

TweenHandle DOFloat(Graphic& graphic, std::string property, float to, float duration) {
    // Both lambdas keep their own copy of the name, since they run long after this call has
    // returned.
    return Tween::To(
        Ref<Graphic>(&graphic), [property](Graphic& g) { return g.material().GetFloat(property); },
        [property](Graphic& g, const float& v) { g.material().SetFloat(property, v); }, to, duration);
}

}  // namespace engine
