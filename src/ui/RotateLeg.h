#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

// Points a leg the way its body is moving, while it moves.
class RotateLeg : public engine::Component {
public:
    engine::Ref<engine::GameObject> leg;
    engine::Ref<engine::Rigidbody2D> characterBody;

protected:
    void Update() override;
};
