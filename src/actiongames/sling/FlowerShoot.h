#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/audio/AudioSource.h"

namespace Games::Sling {

// A flower that spits bullets from its head, once or three at a time, aimed at the frog or
// straight ahead.
class FlowerShoot : public engine::Component {
public:
    enum class ShootingType { SingleShot = 0, TripleShot = 1 };

    engine::Ref<engine::GameObject> playerTransform;
    engine::Ref<engine::GameObject> bulletTemplate;
    engine::Ref<engine::GameObject> shootPoint, headTransform;
    std::array<engine::Ref<engine::GameObject>, 4> headFlowers;
    bool shouldTarget = false;
    ShootingType shootingType = ShootingType::SingleShot;
    float startingDelay = 0, shootInterval = 3, scaleDuration = 1, tripleShotDelay = 0.2f;
    engine::Vec3 startScale{1, 1, 1};

    void Shoot();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Shooting();
    void Fire();
    float ParentScaleX() const;
};

}  // namespace Games::Sling
