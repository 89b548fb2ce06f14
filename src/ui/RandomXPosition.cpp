/*
 * Sets the local x once, in Awake; y is kept and z becomes 0.
 */
#include "ui/RandomXPosition.h"

#include "platform/engine/GameObject.h"
#include "platform/system/Random.h"

void RandomXPosition::Awake() {
    engine::Vec3& p = transform().localPosition;
    p = {engine::Random::Range(-xValue, xValue), p.y, 0};
}
