/*
 * Fixes the start angle and the signed turn from it when the tween begins.
 */
#include "platform/engine/tween/RotationMotion.h"

namespace engine {

void RotationMotion::Begin(const float& current, bool relative) {
    start_ = current;
    // Here the end value is itself the turn, whatever the start angle.
    if (relative || mode_ == RotateMode::LocalAxisAdd)
        change_ = end_;
    else if (mode_ == RotateMode::Fast)
        change_ = math::WrapAngle(end_ - current);
    else
        change_ = end_ - current;
}

}  // namespace engine
