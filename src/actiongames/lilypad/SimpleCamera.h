#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace Games::Lilypad {

// Climbs with the frog and never comes down while it lives; after a fall it glides down after it.
class SimpleCamera : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerTransform;
    float highestY = 0;
    float _targetOffset = 1.5f;
    float initY = 0, pos = 0;
    bool dead = false;
    bool camFollow = true;
    float smoothTime = 0.3f;
    engine::Vec3 velocity;

    void Reset();
    void HardReset();
    void Die();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    engine::Routine AfterFirstFrame();
    engine::Subscription onReset_;
};

}  // namespace Games::Lilypad
