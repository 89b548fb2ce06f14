#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics2D.h"

namespace Games::Sling {

// A bounce pad: whoever lands on it is thrown off along its up axis.
class Mushroom : public engine::Component, public engine::PhysicsCallbacks {
public:
    float force = 30;
    float scaleAmount = 0.4f;
    float initY = 1;
    engine::Ref<engine::AudioSource> source;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
};

}  // namespace Games::Sling
