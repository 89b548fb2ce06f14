#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

// Follows another object's place, turn and size, with an offset.
class CopyTransform : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    engine::Vec3 posOffset;
    engine::Vec3 scaleOffsetPercentage;

protected:
    void Update() override;
};
