/*
 * Holds keys in time order and reads values between them with cubic Hermite pieces. Each change of
 * the keys ends in Resolve, which fills in_ and out_ with one tangent per key; Evaluate reads
 * those and not the keys' optional ones, so the three lists must stay in step.
 */
#include "platform/engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys)
    : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys of equal time keep the order given, which decides the direction of a sudden
    // step.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    Resolve();
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
    float slope = time1 == time0 ? 0 : (value1 - value0) / (time1 - time0);
    return AnimationCurve{{time0, value0, slope, slope}, {time1, value1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return AnimationCurve{{time0, value0, 0.0f, 0.0f}, {time1, value1, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(Keyframe key) {
    // Goes after the keys that share its time, as in the constructor.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
    Resolve();
}

void AnimationCurve::Resolve() {
    const std::size_t n = keys_.size();
    in_.assign(n, 0);
    out_.assign(n, 0);
    auto slope = [&](std::size_t a, std::size_t b) {
        float dt = keys_[b].time - keys_[a].time;
        return dt == 0 ? 0.0f : (keys_[b].value - keys_[a].value) / dt;
    };
    for (std::size_t i = 0; i < n; ++i) {
        float smooth = 0;
        if (n > 1) {
            // An end key takes the slope to its one neighbour, an inner key the slope across both:
            // for (0,0), (1,2), (2,2) the middle tangent is (2 - 0) / 2 = 1.
            std::size_t before = i == 0 ? 0 : i - 1;
            std::size_t after = i + 1 == n ? i : i + 1;
            smooth = slope(before, after);
        }
        in_[i] = keys_[i].inTangent.value_or(smooth);
        out_[i] = keys_[i].outTangent.value_or(smooth);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The time lies strictly between the end keys here, so there is a key on either side.
    std::size_t i1 = static_cast<std::size_t>(next - keys_.begin());
    std::size_t i0 = i1 - 1;
    const Keyframe& a = keys_[i0];
    const Keyframe& b = keys_[i1];
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float u = (time - a.time) / dt;
    float u2 = u * u, u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
    // Tangents are in value per unit of time; dt turns them into value per unit of u.
    return h00 * a.value + h10 * dt * out_[i0] + h01 * b.value + h11 * dt * in_[i1];
}

}  // namespace engine
