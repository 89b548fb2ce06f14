#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"

namespace Nilo {

// A bee that flies across the level and comes back in on the other side.
class SlingBee : public engine::Component {
public:
    Enums::Direction dir = Enums::Direction::Right;
    engine::Vec2 _SpeedMinMax{2, 3};
    engine::Vec2 direction;
    float spriteOffset = 0;
    engine::Ref<engine::SpriteRenderer> mainSprite;
    bool _ScreenWrap = true;
    engine::Ref<engine::GameObject> _ActualBee, _Honey;
    float speed = 0;

    bool HeadsRight() const;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Nilo
