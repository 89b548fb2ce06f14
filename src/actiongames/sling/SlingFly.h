#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace Nilo {

// A fly that wanders about the level, turning now and then, wrapping at the sides.
class SlingFly : public engine::Component {
public:
    float rotSpeed = 0;
    float speed = 0;
    float spriteOffset = 0;
    engine::Ref<engine::SpriteRenderer> mainSprite;
    engine::Vec2 _SpeedMinMax{1, 2};

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Wander();
};

}  // namespace Nilo
