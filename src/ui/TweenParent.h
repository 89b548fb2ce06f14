#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/tween/TweenEnums.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
}

// One authored animation of its object: the starting value is read once when the object is made,
// the tween plays on every enable, and a disable stops it and puts the starting value back so the
// next enable starts from the same place. Each kind below animates one property.
class TweenParent : public engine::Component {
public:
    engine::Ref<engine::Component> _TargetComponent;
    engine::Ease _Ease = engine::Ease::Linear;
    int _LoopCount = 0;
    engine::LoopType _LoopType = engine::LoopType::Yoyo;
    float _Duration = 1;
    float _Delay = 0;
    bool _SpeedBased = false;
    bool _AutoKill = true;
    bool _Relative = false;
    bool _DoOnce = false;
    bool _IgnoreTimescale = false;

    engine::Event<> OnEnabled, OnComplete, OnStart, OnPlay;

    engine::TweenHandle tween;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the kind's tween (an inactive handle when its target does not fit).
    virtual engine::TweenHandle BuildTween() = 0;
    // Only Fade, Move and Scale may run on unscaled time.
    virtual bool HonoursUnscaledTime() const { return false; }
    virtual void SaveInitialState() {}
    virtual void RestoreInitialState() {}
};

class TweenColor final : public TweenParent {
public:
    engine::Color _ColorTo = engine::Color::white();
    engine::Color color = engine::Color::white();

protected:
    engine::TweenHandle BuildTween() override;
    void SaveInitialState() override;
    void RestoreInitialState() override;
};

class TweenFade final : public TweenParent {
public:
    float _FadeTo = 0;
    float alpha = 1;

protected:
    engine::TweenHandle BuildTween() override;
    bool HonoursUnscaledTime() const override { return true; }
    void SaveInitialState() override;
    void RestoreInitialState() override;

private:
    float ReadAlpha() const;
    void WriteAlpha(float a) const;
};

// Moves its own object. A rect transform target means its anchored position; without one, the
// object named in `_TargetTransform` stands for a plain transform (local or world position).
class TweenMove final : public TweenParent {
public:
    engine::Vec3 _MoveTo;
    bool _LocalSpace = false;
    engine::Ref<engine::GameObject> _TargetTransform;
    engine::Vec3 pos;

protected:
    engine::TweenHandle BuildTween() override;
    bool HonoursUnscaledTime() const override { return true; }
    void SaveInitialState() override;
    void RestoreInitialState() override;

private:
    enum class Mode { None, Anchored, Position };
    Mode mode() const;
    engine::Vec3 Read() const;
    void Write(engine::Vec3 v) const;
};

class TweenRotate final : public TweenParent {
public:
    engine::RotateMode _RotateMode = engine::RotateMode::Fast;
    engine::Vec3 _RotateTo;
    engine::Vec3 rot;

protected:
    engine::TweenHandle BuildTween() override;
    void SaveInitialState() override;
    void RestoreInitialState() override;
};

class TweenScale final : public TweenParent {
public:
    engine::Vec3 _ScaleTo{1, 1, 1};
    engine::Vec3 scale{1, 1, 1};

protected:
    engine::TweenHandle BuildTween() override;
    bool HonoursUnscaledTime() const override { return true; }
    void SaveInitialState() override;
    void RestoreInitialState() override;
};

class TweenUIWidthHeight final : public TweenParent {
public:
    engine::Vec2 _SizeTo;
    engine::Vec2 size;

protected:
    engine::TweenHandle BuildTween() override;
    void SaveInitialState() override;
    void RestoreInitialState() override;
};
