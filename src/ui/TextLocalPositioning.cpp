/*
 * Tests the parent's world x once, in Awake; a flip also sets local z to zero.
 */
#include "ui/TextLocalPositioning.h"

#include "platform/engine/GameObject.h"

void TextLocalPositioning::Awake() {
    engine::Transform* parent = transform().parent();
    if (parent && parent->position().x > 0) {
        engine::Vec3& p = transform().localPosition;
        p = {-p.x, p.y, 0};
    }
}
