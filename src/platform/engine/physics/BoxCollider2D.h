/*
 * A box collider whose size, multiplied by the object's scale, is read when the shape is built.
 */
#pragma once

#include "platform/engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    std::unique_ptr<b2Shape> MakeShape(Vec2 center, float angle, Vec2 scale) const override;
};

}  // namespace engine
