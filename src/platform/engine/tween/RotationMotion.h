#pragma once

#include "platform/engine/tween/TweenEnums.h"
#include "platform/engine/tween/ValueMotion.h"

namespace engine {

// An angle about z in degrees, turning the way its rotate mode says.
class RotationMotion final : public ValueMotion<float> {
public:
    RotationMotion(float endDegrees, RotateMode mode) : ValueMotion<float>(endDegrees), mode_(mode) {}

    void Begin(const float& current, bool relative) override;

private:
    RotateMode mode_;
};

}  // namespace engine
