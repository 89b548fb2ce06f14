/*
 * Scales degrees per second by the fixed step, whatever the frame rate.
 */
#include "ui/RotateSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void RotateSprite::FixedUpdate() {
    transform().localEulerZ += rotationSpeed * engine::Time::fixedDeltaTime();
}
