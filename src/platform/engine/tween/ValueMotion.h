/*
 * Moves a value along a straight line from where it stood at the start. Begin turns the end value
 * into a change, and At adds a scaled part of that change to the start. The overloads in tweenmath
 * let one template serve floats, vectors and colors.
 */
#pragma once

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/tween/Motion.h"

namespace engine {

// Arithmetic on the tweenable value types, kept here so Color needs no operators engine-wide.
namespace tweenmath {
inline float Add(float a, float b) {
    return a + b;
}
inline Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
inline Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
inline Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) {
    return a - b;
}
inline Vec2 Sub(Vec2 a, Vec2 b) {
    return a - b;
}
inline Vec3 Sub(Vec3 a, Vec3 b) {
    return a - b;
}
inline Color Sub(Color a, Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Mul(float a, float k) {
    return a * k;
}
inline Vec2 Mul(Vec2 a, float k) {
    return a * k;
}
inline Vec3 Mul(Vec3 a, float k) {
    return a * k;
}
inline Color Mul(Color a, float k) {
    return {a.r * k, a.g * k, a.b * k, a.a * k};
}
inline float Magnitude(float a) {
    return std::fabs(a);
}
inline float Magnitude(Vec2 a) {
    return a.magnitude();
}
inline float Magnitude(Vec3 a) {
    return a.magnitude();
}
// Alpha counts as a fourth axis, so opaque black to opaque white measures about 1.73.
inline float Magnitude(Color a) {
    return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
}
}  // namespace tweenmath

// From the start value to an end value (or by it, when relative).
template <class V>
class ValueMotion : public Motion<V> {
public:
    explicit ValueMotion(V end) : end_(end) {}

    void Begin(const V& current, bool relative) override {
        start_ = current;
        // From 2 with end 10, the change is 8; when relative it is 10, and the value ends at 12.
        change_ = relative ? end_ : tweenmath::Sub(end_, current);
    }
    V At(float e, int loop, bool incremental) const override {
        // Incremental loops carry on from the last: start 2, change 8, loop 2 at 0.5 gives k = 2.5
        // and the value 22.
        float k = incremental ? static_cast<float>(loop) + e : e;
        return tweenmath::Add(start_, tweenmath::Mul(change_, k));
    }
    // Meaningful only after Begin, which sets the change.
    std::optional<float> Length() const override { return tweenmath::Magnitude(change_); }

protected:
    V end_;
    V start_{};
    V change_{};
};

}  // namespace engine
