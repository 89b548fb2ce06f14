/*
 * Adds up the lights' colours, each scaled by its intensity, into one opaque tint.
 */
#include "platform/engine/render/Light2D.h"

namespace engine {

Color Light2D::CombinedTint(const std::vector<Light2D*>& lights) {
    if (lights.empty()) return Color::white();
    Color sum(0, 0, 0, 1);
    for (const Light2D* light : lights) {
        // A negative intensity counts as zero, so no light darkens the others.
        float k = std::max(0.0f, light->intensity);
        sum.r += light->color.r * k;
        sum.g += light->color.g * k;
        sum.b += light->color.b * k;
    }
    return {math::Clamp01(sum.r), math::Clamp01(sum.g), math::Clamp01(sum.b), 1};
}

}  // namespace engine
