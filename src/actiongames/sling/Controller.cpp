/*
 * Switches off collisions between one collider and each wall in the list, skipping empty entries.
 */
#include "actiongames/sling/Controller.h"

#include "platform/engine/physics/Physics2D.h"

namespace Games::Sling {

void Controller::IgnoreWalls(engine::Collider2D& collider) {
    for (auto& wall : _Walls)
        if (wall) engine::Physics2D::IgnoreCollision(collider, *wall);
}

}  // namespace Games::Sling
