/*
 * Declares the component that eases two eyes toward a target; either eye may be left unset.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// Two eyes that look toward a target, each within its socket.
class EyeController : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    // Share of the remaining way covered per second: 2 at a 0.02 second frame moves 4%.
    float followSpeed = 2;
    // Farthest the goal may lie from the eye's start position.
    float maxDistanceFromCenter = 0.2f;
    engine::Ref<engine::GameObject> leftEye, rightEye;

protected:
    void Start() override;
    void Update() override;

private:
    void Follow(engine::GameObject& eye, engine::Vec3 start) const;
    engine::Vec3 leftStart_, rightStart_;
};
