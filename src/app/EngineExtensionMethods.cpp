/*
 * Stateless helpers for scene transforms, 2D angles and rectangles. The two descendant searches
 * share one recursive walk that appends to the caller's list, so the order is the same in both.
 */
#include "app/EngineExtensionMethods.h"

#include <cmath>
#include <cstdlib>

#include "platform/engine/ui/RectTransform.h"

namespace Nilo::EngineExtensionMethods {

int GetIndexOfChildConsideringActiveSiblings(const engine::Transform& parent,
                                             const engine::Transform& child) {
    const engine::GameObject* parentObject = parent.gameObject();
    // Checked first, so the loop below runs only for a real child.
    if (child.gameObject()->parent() != parentObject) return -1;
    int activeBefore = 0;
    for (int i = 0; i < parentObject->childCount(); ++i) {
        const engine::GameObject* sibling = parentObject->GetChild(i);
        if (sibling == child.gameObject()) return activeBefore;
        // The child's own state does not matter: with A inactive, B active and C inactive, C gets
        // 1.
        if (sibling->activeSelf()) ++activeBefore;
    }
    return -1;
}

namespace {
void AppendDescendants(const engine::GameObject& object, std::vector<engine::Transform*>& out) {
    for (int i = 0; i < object.childCount(); ++i) {
        engine::GameObject* child = object.GetChild(i);
        out.push_back(&child->transform);
        AppendDescendants(*child, out);
    }
}
}  // namespace

std::vector<engine::Transform*> GetAllChildrenRecursive(const engine::Transform& transform) {
    std::vector<engine::Transform*> out;
    AppendDescendants(*transform.gameObject(), out);
    return out;
}

std::vector<engine::Transform*> GetAllChildrenRecursiveFromArray(
    std::span<engine::Transform* const> transforms) {
    std::vector<engine::Transform*> out;
    // Null entries are skipped. The given transforms are not listed themselves, and a descendant
    // shared by two of them appears twice.
    for (const engine::Transform* t : transforms)
        if (t) AppendDescendants(*t->gameObject(), out);
    return out;
}

float EularAngleAsRad(engine::Vec2 v) {
    // The result runs from -pi to pi.
    return std::atan2(v.y, v.x);
}
float EularAngleAsDeg(engine::Vec2 v) {
    // The factor is 180 / pi, so {0, 1} gives 90 and {0, -1} gives -90.
    return std::atan2(v.y, v.x) * 57.29578f;
}

bool InsideSquare(engine::Vec2 point, engine::Vec2 other, float halfWidth, float offsetX, float offsetY) {
    // The border is outside: with halfWidth 5, a point 3 away and shifted 2 further fails the
    // test.
    return std::abs(point.x + offsetX - other.x) < halfWidth &&
           std::abs(point.y + offsetY - other.y) < halfWidth;
}

void SetCenter(engine::RectTransform& rect) {
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
}

}  // namespace Nilo::EngineExtensionMethods
