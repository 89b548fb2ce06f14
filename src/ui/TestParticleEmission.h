#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

// Keeps its particles coming out at a UI element, at the offset it had from the element when
// the element was first given.
class TestParticleEmission : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    engine::Vec3 initialPositionOffset;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine OffsetAfterAFrame();

    engine::Ref<engine::ParticleSystem> shape_;
};
