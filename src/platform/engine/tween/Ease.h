#pragma once

#include <limits>

namespace engine {

// The standard easing set. Each maps progress 0..1 to an eased 0..1 (Back and Elastic overshoot
// on the way; the Flash family blinks between the two ends).
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Stands for "the ease's own default" in the parameters below.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// The eased value of `t` (clamped to 0..1). `overshootOrAmplitude` is Back's overshoot (1.70158),
// Elastic's amplitude (1) or the Flash family's number of flashes (1; an even count ends where it
// began); `period` is Elastic's period (0.3, or 0.45 for InOut).
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault);

}  // namespace engine
