/*
 * Runs a tween while the component is enabled and puts the starting value back on a plain disable.
 * TweenParent drives the life cycle: Awake saves the value, OnEnable takes a tween from BuildTween
 * and applies the shared settings, and OnDisable kills it and restores. The subclasses below
 * supply those three steps for one property each. As saving happens in Awake, later enables do not
 * refresh the saved value.
 */
#include "ui/TweenParent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {

// The graphics a colour or fade may drive: images and texts (and kinds made from them).
Graphic* ImageOrText(Component* c) {
    // dynamic_cast gives null for an unset target as well as for another type, so both end in the
    // null return.
    if (auto* image = dynamic_cast<Image*>(c)) return image;
    if (auto* text = dynamic_cast<Text*>(c)) return text;
    return nullptr;
}

}  // namespace

void TweenParent::Awake() {
    SaveInitialState();
}

void TweenParent::OnEnable() {
    // Raised before the tween is built, so a listener can still change the target, end value or
    // duration for this run.
    OnEnabled.Raise();
    TweenHandle built = BuildTween();
    if (built.IsActive()) {
        // Loop counts below -1 become -1, so -5 loops endlessly while 3 stays 3. The callbacks
        // hold a bare this, so the tween must not outlive the component; OnDisable kills it.
        built.SetEase(_Ease)
            .SetDelay(_Delay)
            .SetSpeedBased(_SpeedBased)
            .SetLoops(_LoopCount < -1 ? -1 : _LoopCount, _LoopType)
            .SetRelative(_Relative)
            .OnStart([this] { OnStart.Raise(); })
            .OnPlay([this] { OnPlay.Raise(); })
            .OnComplete([this] { OnComplete.Raise(); });
        // Both must agree: the flag alone has no effect on a kind that does not honour unscaled
        // time.
        if (HonoursUnscaledTime() && _IgnoreTimescale) built.SetUpdate(true);
        built.SetAutoKill(_AutoKill);
        tween = built;
    }
    // With no fitting target the old, stopped tween is asked to play, which does nothing.
    tween.Play();
}

void TweenParent::OnDisable() {
    // Killed before the restore below, or a running tween could write over the restored value.
    if (tween.IsActive()) tween.Kill(false);
    // Removing the component stops the animation where it stands (a hit obstacle stays put);
    // only a plain disable puts the starting value back.
    if (isBeingDestroyed()) return;
    // A one-shot keeps the value it has reached: it removes itself and leaves before the restore.
    if (_DoOnce) {
        Destroy(this);
        return;
    }
    RestoreInitialState();
}

// ---- colour ----

TweenHandle TweenColor::BuildTween() {
    Graphic* g = ImageOrText(_TargetComponent.get());
    return g ? DOColor(*g, _ColorTo, _Duration) : TweenHandle();
}
void TweenColor::SaveInitialState() {
    if (Graphic* g = ImageOrText(_TargetComponent.get())) color = g->color();
}
void TweenColor::RestoreInitialState() {
    if (Graphic* g = ImageOrText(_TargetComponent.get())) g->SetColor(color);
}

// ---- fade ----

TweenHandle TweenFade::BuildTween() {
    Component* c = _TargetComponent.get();
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) return DOFade(*group, _FadeTo, _Duration);
    if (Graphic* g = ImageOrText(c)) return DOFade(*g, _FadeTo, _Duration);
    // An empty handle tells OnEnable that the target does not fit, so no settings are applied.
    return {};
}
float TweenFade::ReadAlpha() const {
    Component* c = _TargetComponent.get();
    if (auto* group = dynamic_cast<CanvasGroup*>(c)) return group->alpha();
    if (Graphic* g = ImageOrText(c)) return g->alpha();
    // Only a placeholder for a target without alpha; WriteAlpha skips such a target, so it is not
    // written back.
    return 1;
}
void TweenFade::WriteAlpha(float a) const {
    Component* c = _TargetComponent.get();
    if (auto* group = dynamic_cast<CanvasGroup*>(c))
        group->SetAlpha(a);
    else if (Graphic* g = ImageOrText(c))
        g->SetAlpha(a);  // the colour made elsewhere in the meantime stays
}
void TweenFade::SaveInitialState() {
    if (_TargetComponent) alpha = ReadAlpha();
}
void TweenFade::RestoreInitialState() {
    if (_TargetComponent) WriteAlpha(alpha);
}

// ---- move ----

TweenMove::Mode TweenMove::mode() const {
    // The component slot takes precedence: if it holds something other than a RectTransform, the
    // mode is None even when _TargetTransform is set.
    if (dynamic_cast<RectTransform*>(_TargetComponent.get())) return Mode::Anchored;
    if (!_TargetComponent && _TargetTransform) return Mode::Position;
    return Mode::None;
}
Vec3 TweenMove::Read() const {
    switch (mode()) {
        case Mode::Anchored: {
            // The static_cast relies on mode(), which returns Anchored only after a dynamic_cast
            // of the same pointer has succeeded.
            Vec2 p = static_cast<RectTransform*>(_TargetComponent.get())->anchoredPosition();
            return {p.x, p.y, 0};
        }
        case Mode::Position: {
            const Transform& t = _TargetTransform->transform;
            return _LocalSpace ? t.localPosition : t.position();
        }
        case Mode::None:
            break;
    }
    return {};
}
void TweenMove::Write(Vec3 v) const {
    switch (mode()) {
        case Mode::Anchored:
            static_cast<RectTransform*>(_TargetComponent.get())->SetAnchoredPosition({v.x, v.y});
            break;
        case Mode::Position:
            if (_LocalSpace)
                _TargetTransform->transform.localPosition = v;
            else
                _TargetTransform->transform.SetPosition(v);
            break;
        case Mode::None:
            break;
    }
}
TweenHandle TweenMove::BuildTween() {
    // The move acts on the own object; the target only says which move to make.
    switch (mode()) {
        case Mode::Anchored:
            if (auto* own = RectTransform::Of(gameObject()))
                return DOAnchorPos(*own, {_MoveTo.x, _MoveTo.y}, _Duration);
            return {};
        case Mode::Position:
            // _LocalSpace must pick the same space here as in Read and Write, or the saved
            // position and the move would not use the same coordinates.
            return _LocalSpace ? DOLocalMove(transform(), _MoveTo, _Duration)
                               : DOMove(transform(), _MoveTo, _Duration);
        case Mode::None:
            break;
    }
    return {};
}
void TweenMove::SaveInitialState() {
    // Without a usable target Read would return zero, so pos is left alone.
    if (mode() != Mode::None) pos = Read();
}
void TweenMove::RestoreInitialState() {
    if (mode() != Mode::None) Write(pos);
}

// ---- rotate ----

TweenHandle TweenRotate::BuildTween() {
    // Only z is used, here and in the saved value; the x and y of _RotateTo have no effect.
    return DOLocalRotate(transform(), _RotateTo.z, _Duration, _RotateMode);
}
void TweenRotate::SaveInitialState() {
    rot = {0, 0, transform().localEulerZ};
}
void TweenRotate::RestoreInitialState() {
    transform().localEulerZ = rot.z;
}

// ---- scale ----

TweenHandle TweenScale::BuildTween() {
    // Needs no target check, since it drives its own transform and not a chosen component.
    return DOScale(transform(), _ScaleTo, _Duration);
}
void TweenScale::SaveInitialState() {
    scale = transform().localScale;
}
void TweenScale::RestoreInitialState() {
    transform().localScale = scale;
}

// ---- width and height ----

TweenHandle TweenUIWidthHeight::BuildTween() {
    // On an object without a RectTransform all three steps do nothing, and the empty handle makes
    // OnEnable skip the settings.
    auto* rect = RectTransform::Of(gameObject());
    return rect ? DOSizeDelta(*rect, _SizeTo, _Duration) : TweenHandle();
}
void TweenUIWidthHeight::SaveInitialState() {
    if (auto* rect = RectTransform::Of(gameObject())) size = rect->sizeDelta();
}
void TweenUIWidthHeight::RestoreInitialState() {
    if (auto* rect = RectTransform::Of(gameObject())) rect->SetSizeDelta(size);
}
