/*
 * Draws the local x once, in Awake, keeping y and setting z to 0.
 */
#include "ui/RandomXPositionRange.h"

#include "platform/engine/GameObject.h"
#include "platform/system/Random.h"

void RandomXPositionRange::Awake() {
    engine::Vec3& p = transform().localPosition;
    p = {engine::Random::Range(xValue.x, xValue.y), p.y, 0};
}
