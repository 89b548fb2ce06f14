#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

// Tweens of UI properties, bound to the component they move: each dies silently with it, and
// Tween::KillAll(&component) finds it. Images, texts and every other graphic take the Graphic forms.

TweenHandle DOFade(Graphic& graphic, float alpha, float duration);  // the other channels stay
TweenHandle DOColor(Graphic& graphic, Color to, float duration);
TweenHandle DOFade(CanvasGroup& group, float alpha, float duration);

TweenHandle DOAnchorPos(RectTransform& rect, Vec2 to, float duration);
TweenHandle DOAnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle DOSizeDelta(RectTransform& rect, Vec2 to, float duration);

TweenHandle DOFillAmount(Image& image, float to, float duration);
// Tells the slider's listeners of every value on the way, as dragging it would.
TweenHandle DOValue(Slider& slider, float to, float duration);

// A float property of the graphic's own material (a grey-out amount, a glow); it starts from 0
// when the material has no such property yet.
TweenHandle DOFloat(Graphic& graphic, std::string property, float to, float duration);

}  // namespace engine
