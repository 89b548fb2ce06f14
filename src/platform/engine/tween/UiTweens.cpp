#include "platform/engine/tween/UiTweens.h"

#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"

namespace engine {

TweenHandle DOFade(Graphic& graphic, float alpha, float duration) {
    return Tween::ToAlpha(
        Ref<Graphic>(&graphic), [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); }, alpha, duration);
}

TweenHandle DOColor(Graphic& graphic, Color to, float duration) {
    return Tween::To(
        Ref<Graphic>(&graphic), [](Graphic& g) { return g.color(); },
        [](Graphic& g, const Color& c) { g.SetColor(c); }, to, duration);
}

TweenHandle DOFade(CanvasGroup& group, float alpha, float duration) {
    return Tween::To(
        Ref<CanvasGroup>(&group), [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, alpha, duration);
}

TweenHandle DOAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Tween::To(
        Ref<RectTransform>(&rect), [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, const Vec2& p) { r.SetAnchoredPosition(p); }, to, duration);
}

TweenHandle DOAnchorPosX(RectTransform& rect, float to, float duration) {
    return Tween::To(
        Ref<RectTransform>(&rect), [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, const float& x) { r.SetAnchoredPosition({x, r.anchoredPosition().y}); }, to,
        duration);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float to, float duration) {
    return Tween::To(
        Ref<RectTransform>(&rect), [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, const float& y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); }, to,
        duration);
}

TweenHandle DOSizeDelta(RectTransform& rect, Vec2 to, float duration) {
    return Tween::To(
        Ref<RectTransform>(&rect), [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, const Vec2& s) { r.SetSizeDelta(s); }, to, duration);
}

TweenHandle DOFillAmount(Image& image, float to, float duration) {
    return Tween::To(
        Ref<Image>(&image), [](Image& i) { return i.fillAmount(); },
        [](Image& i, const float& f) { i.SetFillAmount(f); }, to, duration);
}

TweenHandle DOValue(Slider& slider, float to, float duration) {
    return Tween::To(
        Ref<Slider>(&slider), [](Slider& s) { return s.value(); },
        [](Slider& s, const float& v) { s.SetValue(v); }, to, duration);
}

TweenHandle DOFloat(Graphic& graphic, std::string property, float to, float duration) {
    return Tween::To(
        Ref<Graphic>(&graphic), [property](Graphic& g) { return g.material().GetFloat(property); },
        [property](Graphic& g, const float& v) { g.material().SetFloat(property, v); }, to, duration);
}

}  // namespace engine
