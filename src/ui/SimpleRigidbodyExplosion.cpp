/*
 * Pushes the listed bodies once, from its own position shifted by pos; z is ignored.
 */
#include "ui/SimpleRigidbodyExplosion.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/GameObject.h"

void SimpleRigidbodyExplosion::Awake() {
    engine::Vec3 at = transform().position();
    Nilo::ExtensionMethods::AddExplosiveForce(_Rigidbodies, force, {at.x + pos.x, at.y + pos.y}, radius);
}
