#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// After a pause, flies into its target slot: reparented under `target` where it stands, then
// glides to the slot's centre and size. Every enable starts again from where it was made.
class CompletePositions : public engine::Component {
public:
    float delay = 0;
    engine::Ref<engine::RectTransform> target;
    engine::Vec3 startPos;
    engine::Vec3 startScale{1, 1, 1};
    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fly();

    engine::Ref<engine::GameObject> startParent_;
    engine::TweenHandle wait_;
};
