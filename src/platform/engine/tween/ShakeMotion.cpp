/*
 * Draws all the jolts as offsets in the constructor, so At() only interpolates between two
 * neighbours and gives the same answer for the same progress. Begin() supplies the value the
 * offsets are added to.
 */
#include "platform/engine/tween/ShakeMotion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A value in [0, 1) from the top 24 bits, the same on every standard library.
float Unit(std::mt19937& random) {
    // A float holds 24 bits exactly, so the largest result stays below 1 instead of rounding up to
    // it.
    return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f);
}
}  // namespace

ShakeMotion::ShakeMotion(float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut,
                         std::mt19937& random) {
    // 0.5 seconds at vibrato 10 gives 5 jolts and 6 offsets. The minimum of 2 leaves one moving
    // offset between the two zero ends.
    const int jolts =
        std::max(2, static_cast<int>(std::lround(std::max(0.0f, duration) * std::max(1, vibrato))));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    offsets_.reserve(static_cast<std::size_t>(jolts) + 1);
    offsets_.push_back({});
    float angle = Unit(random) * 360.0f;
    for (int i = 1; i < jolts; ++i) {
        if (i > 1) angle += 180.0f + (Unit(random) * 2 - 1) * randomness;
        // With 5 jolts the sizes run 0.8, 0.6, 0.4, 0.2.
        float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(jolts) : 1.0f;
        float c = std::cos(angle * math::kDeg2Rad), s = std::sin(angle * math::kDeg2Rad);
        offsets_.push_back(Vec3{c * strength.x, s * strength.y, c * strength.z} * size);
    }
    offsets_.push_back({});
}

void ShakeMotion::Begin(const Vec3& current, bool) {
    start_ = current;
}

Vec3 ShakeMotion::At(float e, int, bool) const {
    float x = std::clamp(e, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
    // At e 1, x is the last index; the cap keeps i + 1 in range and the interpolation then lands
    // on the final zero.
    std::size_t i = std::min(static_cast<std::size_t>(x), offsets_.size() - 2);
    return start_ + Vec3::Lerp(offsets_[i], offsets_[i + 1], x - static_cast<float>(i));
}

}  // namespace engine
