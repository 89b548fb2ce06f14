#pragma once

#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/physics/Collider2D.h"

namespace Games::Sling {

// Holds the side walls of the play field.
class Controller : public Nilo::SingletonComponent<Controller> {
public:
    std::vector<engine::Ref<engine::Collider2D>> _Walls;

    // The collider passes through every wall from now on.
    void IgnoreWalls(engine::Collider2D& collider);
};

}  // namespace Games::Sling
