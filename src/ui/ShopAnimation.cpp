/*
 * Slides the banner between an open and a closed height, with two flags that refuse new requests
 * until the slide is over. Open activates the object before sliding and Close deactivates it
 * afterwards, so the sheet stays visible throughout. Without a banner, both finish at once.
 */
#include "ui/ShopAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/RectTransform.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kOpenY = 0;
constexpr float kClosedY = -442;
constexpr float kOpenSeconds = 0.5f;
constexpr float kCloseSeconds = 0.25f;

TweenHandle SlideY(const Ref<RectTransform>& sheet, float toY, float seconds) {
    return Tween::To(
               sheet, [](RectTransform& r) { return r.anchoredPosition().y; },
               [](RectTransform& r, const float& value) {
                   // Only the height is animated; x is read afresh at each step and kept.
                   r.SetAnchoredPosition({r.anchoredPosition().x, value});
               },
               toY, seconds)
        .SetEase(Ease::OutQuad);
}
}  // namespace

void ShopAnimation::Open() {
    if (isOpening || isClosing) return;
    AnimationParent::Open();
    // An earlier tween left running would fight the new one over the same height.
    if (_Banner) Tween::KillAll(_Banner);
    isOpening = true;
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(true);
    // The slide may outlast this component, so the callback holds a Ref and tests it.
    auto opened = [self = Ref<ShopAnimation>(this)] {
        if (self) self->isOpening = false;
    };
    if (_Banner)
        SlideY(_Banner, kOpenY, kOpenSeconds).OnComplete(opened);
    else
        opened();
}

bool ShopAnimation::CanClose() const {
    return !isOpening && !isClosing && gameObject()->activeInHierarchy();
}

void ShopAnimation::Close() {
    if (!CanClose()) return;
    AnimationParent::Close();
    isClosing = true;
    if (_Banner) Tween::KillAll(_Banner);
    auto closed = [self = Ref<ShopAnimation>(this)] {
        if (!self) return;
        self->isClosing = false;
        if (self->_ObjToDeactivate) self->_ObjToDeactivate->SetActive(false);
    };
    if (_Banner)
        SlideY(_Banner, kClosedY, kCloseSeconds).OnComplete(closed);
    else
        closed();
}

// Skips both the flags and AnimationParent::Close, and like Close is ignored during a slide.
void ShopAnimation::QuickClose() {
    if (!CanClose()) return;
    if (_Banner) _Banner->SetAnchoredPosition({_Banner->anchoredPosition().x, kClosedY});
    if (_ObjToDeactivate) _ObjToDeactivate->SetActive(false);
}

// A sheet disabled in mid-slide would otherwise keep its flag and refuse to open again.
void ShopAnimation::OnDisable() {
    isOpening = false;
    isClosing = false;
}

}  // namespace Nilo
