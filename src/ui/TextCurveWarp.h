#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/AnimationCurve.h"

namespace engine {
class Text;
}

// Bends its text along a curve over its width, turning each letter with the curve.
class TextCurveWarp : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::AnimationCurve vertexCurve = DefaultArch();
    float yCurveScaling = 50;
    bool isForceUpdatingMesh = false;

    // Up in the middle, flat at both ends.
    static engine::AnimationCurve DefaultArch();
    void Reset();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyWarp();
};
