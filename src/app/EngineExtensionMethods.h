#pragma once

#include <span>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/system/Random.h"

namespace engine {
class RectTransform;
}

// Short-hands on scene objects, transforms and 2D vectors.
namespace Nilo::EngineExtensionMethods {

inline void SetGOActive(engine::Component& component, bool active) {
    component.gameObject()->SetActive(active);
}
// The object's own flag, whatever its parents are.
inline bool IsGOActiveSelf(const engine::Component& component) {
    return component.gameObject()->activeSelf();
}

template <class T>
T* GetOrAddComponent(engine::GameObject& object) {
    if (T* existing = object.GetComponent<T>()) return existing;
    return object.AddComponent<T>();
}
template <class T>
T* GetOrAddComponent(engine::Component& component) {
    return GetOrAddComponent<T>(*component.gameObject());
}

// The number of active siblings before the child; -1 when it is not a child of the parent.
int GetIndexOfChildConsideringActiveSiblings(const engine::Transform& parent, const engine::Transform& child);

// Every descendant, depth first, each child before its own children.
std::vector<engine::Transform*> GetAllChildrenRecursive(const engine::Transform& transform);
std::vector<engine::Transform*> GetAllChildrenRecursiveFromArray(
    std::span<engine::Transform* const> transforms);

constexpr engine::Vec3 To3(engine::Vec2 v, float z) {
    return {v.x, v.y, z};
}
constexpr engine::Vec2 Perpendicular(engine::Vec2 v) {
    return {-v.y, v.x};
}
float EularAngleAsRad(engine::Vec2 v);
float EularAngleAsDeg(engine::Vec2 v);
// Within halfWidth of `other` on both axes, after shifting `point` by the offset.
bool InsideSquare(engine::Vec2 point, engine::Vec2 other, float halfWidth, float offsetX, float offsetY);

// Pivot and both anchors in the middle, at the anchors.
void SetCenter(engine::RectTransform& rect);

inline void SetLocalPos0(engine::Transform& t) {
    t.localPosition = {0, 0, 0};
}
inline void SetLocalPosXY(engine::Transform& t, float x, float y) {
    t.localPosition = {x, y, t.localPosition.z};
}
inline void SetLocalPosXY(engine::Transform& t, engine::Vec2 xy) {
    SetLocalPosXY(t, xy.x, xy.y);
}
// The world angle about z, not the local one.
inline float GetLocalAngle(const engine::Transform& t) {
    return t.eulerZ();
}
inline void SetLocalAngle(engine::Transform& t, float degrees) {
    t.localEulerZ = degrees;
}
inline void SetLocalScale(engine::Transform& t, float s) {
    t.localScale = {s, s, s};
}
inline void SetLocalScale(engine::Transform& t, float x, float y) {
    t.localScale = {x, y, t.localScale.z};
}
inline void SetLocalScaleX(engine::Transform& t, float x) {
    t.localScale.x = x;
}
inline void SetLocalScaleY(engine::Transform& t, float y) {
    t.localScale.y = y;
}
inline void SetLocalScale1(engine::Transform& t) {
    SetLocalScale(t, 1);
}
inline void SetLocalScale0(engine::Transform& t) {
    SetLocalScale(t, 0);
}

// In place, from the first element on, each swapped with one drawn from itself and those after it
// with the global generator: every order equally likely.
template <class T>
void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n - 1; ++i) {
        int j = engine::Random::Range(i, n);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

}  // namespace Nilo::EngineExtensionMethods
