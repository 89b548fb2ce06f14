#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/AnimationCurve.h"

namespace engine {
class Graphic;
}

namespace WordConnect {

// A small per-object animation of one property, advanced once per frame. The factories reuse the
// object's animation of that type (or add one), start from the current value unless told
// otherwise, and the component removes itself when a non-looping animation ends.
class UIAnimation : public engine::Component {
public:
    enum class Type { PositionX, PositionY, ScaleX, ScaleY, RotationZ, Width, Height, Color, Alpha };
    enum class Style { Linear, EaseIn, EaseOut, Custom };
    enum class LoopType { None, Repeat, Reverse };

    Type type = Type::PositionX;
    float fromValue = 0;
    float toValue = 0;
    engine::Color fromColor;
    engine::Color toColor;
    float duration = 0;
    float startDelay = 0;
    Style style = Style::Linear;
    LoopType loopType = LoopType::None;
    engine::AnimationCurve animationCurve;

    static UIAnimation* PositionX(engine::GameObject& target, float to, float duration);
    static UIAnimation* PositionX(engine::GameObject& target, float from, float to, float duration);
    static UIAnimation* PositionY(engine::GameObject& target, float to, float duration);
    static UIAnimation* PositionY(engine::GameObject& target, float from, float to, float duration);
    static UIAnimation* ScaleX(engine::GameObject& target, float to, float duration);
    static UIAnimation* ScaleX(engine::GameObject& target, float from, float to, float duration);
    static UIAnimation* ScaleY(engine::GameObject& target, float to, float duration);
    static UIAnimation* ScaleY(engine::GameObject& target, float from, float to, float duration);
    static UIAnimation* Color(engine::Graphic& graphic, engine::Color from, engine::Color to, float duration);
    static UIAnimation* Alpha(engine::GameObject& target, float to, float duration);
    static UIAnimation* Alpha(engine::GameObject& target, float from, float to, float duration);
    static void DestroyAllAnimations(engine::GameObject& target);

    // Starts (or restarts) the animation from its start value.
    void Play();
    bool isPlaying() const { return playing_; }

    // The eased progress for t in 0..1.
    float Eased(float t) const;

protected:
    void Update() override;

private:
    static UIAnimation* Get(engine::GameObject& target, Type type);
    static UIAnimation* Float(engine::GameObject& target, Type type, float from, float to, float duration);
    float Current() const;
    void Apply(float eased);

    bool playing_ = false;
    float elapsed_ = 0;
    bool forward_ = true;
};

}  // namespace WordConnect
