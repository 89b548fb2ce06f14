/*
 * Builds the collider's Box2D circle in its body's frame; the angle makes no difference to it.
 */
#include "platform/engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

std::unique_ptr<b2Shape> CircleCollider2D::MakeShape(Vec2 center, float, Vec2 scale) const {
    auto circle = std::make_unique<b2CircleShape>();
    circle->m_p.Set(center.x, center.y);
    // A circle cannot stretch, so the larger scale wins: radius 0.5 at scale (2, 3) gives 1.5.
    circle->m_radius = std::max(radius * std::max(scale.x, scale.y), 0.005f);
    return circle;
}

}  // namespace engine
