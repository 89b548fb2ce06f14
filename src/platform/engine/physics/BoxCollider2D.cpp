/*
 * Builds the collider's Box2D polygon, already placed and turned in its body's frame.
 */
#include "platform/engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace engine {

std::unique_ptr<b2Shape> BoxCollider2D::MakeShape(Vec2 center, float angle, Vec2 scale) const {
    auto box = std::make_unique<b2PolygonShape>();
    // SetAsBox takes half extents: size 2 at scale 3 gives 3. The minimum keeps a zero size from
    // making a degenerate polygon.
    const float hx = std::max(size.x * scale.x * 0.5f, 0.005f);
    const float hy = std::max(size.y * scale.y * 0.5f, 0.005f);
    box->SetAsBox(hx, hy, b2Vec2(center.x, center.y), angle);
    return box;
}

}  // namespace engine
