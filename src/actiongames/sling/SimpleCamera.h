#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Nilo::BonusGame::Sling {

class SlingController;

// Follows the frog upwards (its flower while it hangs), never more than a few units below the
// highest point reached, never below the floor of the level.
class SimpleCamera : public engine::Component {
public:
    static constexpr float kFloorY = 13.39f;

    engine::Ref<SlingController> _Player;
    engine::Ref<engine::GameObject> _Target;
    float _targetOffset = 1.5f;
    float maxYFollowDistance = 10;
    engine::Vec3 initPos;
    float highestY = 0;

    void Snap();
    void Reset();
    void SetHighestY();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float FrogY() const;
};

}  // namespace Nilo::BonusGame::Sling
