/*
 * Stores the group's alpha clamped to the range 0 to 1.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = math::Clamp01(alpha);
}

}  // namespace engine
