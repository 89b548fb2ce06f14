#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/physics/Physics2D.h"

namespace engine {
class Rigidbody2D;
class SpringJoint2D;
}  // namespace engine

namespace Nilo {

// A trial sling: the body catches on a flower's trigger with a spring, is dragged back within
// reach and flies towards the flower when let go.
class SlingKongTest : public engine::Component, public engine::PhysicsCallbacks {
public:
    float reattachDelay = 1;
    float maxDragDistance = 2;
    float launchForceMultiplier = 10;
    // How near the press must be to start a drag.
    static constexpr float kGrabRadius = 0.5f;

    engine::Ref<engine::SpringJoint2D> joint;
    engine::Ref<engine::Rigidbody2D> lastLaunchedFrom;
    double lastLaunchTime = -1e9;
    bool dragging = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Update() override;

private:
    engine::Vec2 PointerWorld() const;
};

}  // namespace Nilo
