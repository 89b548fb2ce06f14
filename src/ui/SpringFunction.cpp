/*
 * Passes position and velocity by reference to the spring solver, which updates both in place.
 */
#include "ui/SpringFunction.h"

#include "platform/engine/Time.h"
#include "ui/SpringMotion.h"

void SpringFunction::Update() {
    SpringMotion::CalcDampedSimpleHarmonicMotion(position, velocity, goalPosition, engine::Time::deltaTime(),
                                                 frequency, damping);
}
