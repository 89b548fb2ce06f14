#include "ui/PopupAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kFadeAlpha = 0.8f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kDropSeconds = 1.0f;
constexpr float kAboveScreen = 1100;
constexpr float kBelowScreen = -1100;

TweenHandle FadeTo(const Ref<Image>& image, float alpha) {
    return Tween::ToAlpha(
               image, [](Image& i) { return i.color(); }, [](Image& i, const Color& c) { i.SetColor(c); },
               alpha, kFadeSeconds)
        .SetEase(Ease::InOutSine);
}

TweenHandle MoveBannerY(const Ref<RectTransform>& banner, float toY, Ease ease) {
    return Tween::To(
               banner, [](RectTransform& r) { return r.anchoredPosition().y; },
               [](RectTransform& r, const float& value) {
                   r.SetAnchoredPosition({r.anchoredPosition().x, value});
               },
               toY, kDropSeconds)
        .SetEase(ease);
}
}  // namespace

void PopupAnimation::StopTweens() {
    fadeTween.Kill();
    bannerTween.Kill();
}

void PopupAnimation::Open() {
    closing_ = false;
    AnimationParent::Open();
    // Reopened within its close: the drop-out must not finish and hide the panel just opened.
    StopTweens();
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(true);
    if (_Fade) fadeTween = FadeTo(_Fade, kFadeAlpha);
    if (!_Banner) return;
    _Banner->SetAnchoredPosition({0, kAboveScreen});
    bannerTween = MoveBannerY(_Banner, y, Ease::OutBack).OnComplete([fade = _Fade] {
        if (auto* button = fade ? fade->GetComponent<Button>() : nullptr) button->SetEnabled(true);
    });
}

void PopupAnimation::Close() {
    if (closing_) return;
    AnimationParent::Close();
    closing_ = true;
    StopTweens();
    if (_Fade) fadeTween = FadeTo(_Fade, 0).SetDelay(kFadeSeconds);
    auto closed = [self = Ref<PopupAnimation>(this)] {
        if (!self) return;
        self->closing_ = false;
        if (!self->_ObjToDeactivate) return;
        if (self->_Destroy)
            Destroy(self->_ObjToDeactivate.get());
        else
            self->_ObjToDeactivate->SetActive(false);
    };
    if (_Banner)
        bannerTween = MoveBannerY(_Banner, kBelowScreen, Ease::InBack).OnComplete(closed);
    else
        closed();
}

}  // namespace Nilo
