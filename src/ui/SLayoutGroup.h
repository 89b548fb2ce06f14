#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Component;
class RectTransform;
}  // namespace engine

// What the gliding layout groups add to the standard ones: children slide to their new slots over
// `moveDuration` instead of jumping. A newer target replaces a running glide from where the child
// stands. For two frames after the group is made, children are placed at once.
class SLayoutGroup {
public:
    float moveDuration = 1;
    // A running glide per child (by instance id), one map per axis.
    std::map<std::int64_t, engine::TweenHandle> RectPositionXTweens, RectPositionYTweens;
    bool m_IsInit = false;

    SLayoutGroup() = default;
    SLayoutGroup(const SLayoutGroup& other) : moveDuration(other.moveDuration) {}
    SLayoutGroup& operator=(const SLayoutGroup&) = delete;
    ~SLayoutGroup();

protected:
    void SetPosition(engine::RectTransform& child, float target, int axis);
    // Started by the group when it is switched on, until it has run to its end once: a group
    // hidden in its first two frames would otherwise never glide.
    engine::Routine InitAfterTwoFrames();

private:
    std::map<std::int64_t, engine::TweenHandle>& Tweens(int axis) {
        return axis == 0 ? RectPositionXTweens : RectPositionYTweens;
    }
};
