#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

namespace engine {

// One point of an AnimationCurve. A tangent left out is made smooth from the neighbouring keys.
struct Keyframe {
    Keyframe() = default;
    Keyframe(float time_, float value_) : time(time_), value(value_) {}
    Keyframe(float time_, float value_, float in, float out)
        : time(time_), value(value_), inTangent(in), outTangent(out) {}

    float time = 0;
    float value = 0;
    std::optional<float> inTangent;
    std::optional<float> outTangent;
};

// An authored curve through key points, cubic Hermite between neighbours. Before the first key
// and after the last it holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line, and an ease-in-out (flat at both ends), between two keys.
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Keys stay in time order.
    void AddKey(Keyframe key);
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    // The time of the last key (0 for an empty curve).
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    void Resolve();

    std::vector<Keyframe> keys_;
    // The tangents actually used, given or made smooth.
    std::vector<float> in_, out_;
};

}  // namespace engine
