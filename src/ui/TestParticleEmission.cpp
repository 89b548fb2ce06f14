#include "ui/TestParticleEmission.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

void TestParticleEmission::Start() {
    shape_ = GetComponent<ParticleSystem>();
    if (!target) StartRoutine(OffsetAfterAFrame());
}

// A target given a moment later (by whoever made this) keeps the offset it then has.
Routine TestParticleEmission::OffsetAfterAFrame() {
    co_await NextFrame();
    if (target) initialPositionOffset = transform().position() - target->transform().position();
}

void TestParticleEmission::Update() {
    if (!target || !shape_) return;
    Vec3 world = target->transform().position() + initialPositionOffset;
    shape_->shapePosition = transform().InverseTransformPoint(world);
}
