/*
 * Writes position, turn and scale anew each frame, so changes made to them elsewhere last only
 * until the next update.
 */
#include "ui/CopyTransform.h"

#include "platform/engine/GameObject.h"

void CopyTransform::Update() {
    if (!target) return;
    const engine::Transform& t = target->transform;
    // The offset is added as it is and does not turn with the target.
    transform().SetPosition(t.position() + posOffset);
    transform().SetEulerZ(t.eulerZ());
    // A fraction, not a percentage: a scale of 2 with 0.25 gives 2.5, and 0 copies the size
    // unchanged.
    transform().localScale = {t.localScale.x * (1 + scaleOffsetPercentage.x),
                              t.localScale.y * (1 + scaleOffsetPercentage.y),
                              t.localScale.z * (1 + scaleOffsetPercentage.z)};
}
