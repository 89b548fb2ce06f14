/*
 * Turns linear progress into eased progress. EaseValue clamps its input and picks a formula by
 * ease; the helpers above it hold the shapes that several eases share. In forms start slowly, Out
 * forms end slowly, and InOut forms join two half-size halves at 0.5. NaN parameters are replaced
 * by each ease's own default where they are used, and eases without such a parameter ignore them.
 */
#include "platform/engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Carries the Back eases about 10% past the end.
constexpr float kBackOvershoot = 1.70158f;

// kEaseDefault is NaN, which is not equal even to itself, so a plain comparison would miss it.
float Or(float value, float fallback) {
    return std::isnan(value) ? fallback : value;
}

float InPower(float t, int n) {
    return std::pow(t, static_cast<float>(n));
}
float OutPower(float t, int n) {
    return 1 - std::pow(1 - t, static_cast<float>(n));
}
// With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875; both
// halves meet at 0.5.
float InOutPower(float t, int n) {
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(n - 1)) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

// Four pieces of parabola that meet at 1, where the ball touches the ground. The added constants
// are the low points of the later arcs: 0.75, 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with an amplitude below 1 would not reach the end value, so it is raised to 1.
struct Spring {
    float amplitude, period, shift;
    Spring(float a, float p) : amplitude(std::max(1.0f, Or(a, 1))), period(p > 0 ? p : 0.3f) {
        // Chosen so that Wave(0) is -1, which makes the elastic curves meet their end values. An
        // amplitude of at least 1 also keeps asin within its domain.
        shift = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    float Wave(float x) const { return amplitude * std::sin((x - shift) * 2 * kPi / period); }
};

// One flash is a run from one end to the other; `shape` eases each run.
template <class Shape>
float FlashWave(float t, float count, Shape shape) {
    int flashes = std::max(1, static_cast<int>(std::lround(Or(count, 1))));
    float x = t * static_cast<float>(flashes);
    // The cap keeps t = 1 in the last run. With two flashes, t = 0.6 gives x = 1.2, so run 1 goes
    // backwards and a linear shape yields 1 - 0.2 = 0.8.
    int run = std::min(static_cast<int>(x), flashes - 1);
    float w = shape(x - static_cast<float>(run));
    return run % 2 == 0 ? w : 1 - w;
}

}  // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Besides holding the ends, this keeps the square roots of the Circ eases from going negative.
    t = std::clamp(t, 0.0f, 1.0f);
    // clang-format off
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // The power alone would give about 0.001 at t = 0, so the end is returned exactly; OutExpo
        // does the same at 1.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: {
            float s = Or(overshootOrAmplitude, kBackOvershoot);
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            float s = Or(overshootOrAmplitude, kBackOvershoot);
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, so the overshoot is raised to stay near 10% of
            // the whole.
            float s = Or(overshootOrAmplitude, kBackOvershoot) * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic: {
            // The fading wave is not quite zero at its far end, so both ends are returned exactly.
            if (t == 0 || t == 1) return t;
            Spring spring(overshootOrAmplitude, Or(period, 0.3f));
            return -std::pow(2.0f, 10 * (t - 1)) * spring.Wave(t - 1);
        }
        case Ease::OutElastic: {
            if (t == 0 || t == 1) return t;
            Spring spring(overshootOrAmplitude, Or(period, 0.3f));
            return std::pow(2.0f, -10 * t) * spring.Wave(t) + 1;
        }
        case Ease::InOutElastic: {
            if (t == 0 || t == 1) return t;
            Spring spring(overshootOrAmplitude, Or(period, 0.45f));
            // Runs from -1 to 1. As Wave(0) is -1, both branches come to 0.5 in the middle.
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * spring.Wave(u);
            return 0.5f * std::pow(2.0f, -10 * u) * spring.Wave(u) + 1;
        }
        // The same bounce turned round in both time and value, so the small hops come first.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        case Ease::Flash: return FlashWave(t, overshootOrAmplitude, [](float u) { return u; });
        case Ease::InFlash: return FlashWave(t, overshootOrAmplitude, [](float u) { return u * u; });
        case Ease::OutFlash: return FlashWave(t, overshootOrAmplitude, [](float u) { return 1 - (1 - u) * (1 - u); });
        case Ease::InOutFlash: return FlashWave(t, overshootOrAmplitude, [](float u) { return InOutPower(u, 2); });
    }
    // clang-format on
    return t;
}

}  // namespace engine
