/*
 * A circle collider whose radius, multiplied by the larger scale axis, is read when the shape is
 * built.
 */
#pragma once

#include "platform/engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    std::unique_ptr<b2Shape> MakeShape(Vec2 center, float angle, Vec2 scale) const override;
};

}  // namespace engine
