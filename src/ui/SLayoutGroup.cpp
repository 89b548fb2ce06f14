/*
 * Keeps at most one tween per child and axis, stored by instance id. SetPosition replaces the
 * stored tween, and the tween's own callbacks remove its entry when it completes or is killed.
 */
#include "ui/SLayoutGroup.h"

#include <utility>

#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/RectTransform.h"

using namespace engine;

SLayoutGroup::~SLayoutGroup() {
    // Their callbacks point here.
    for (auto* map : {&RectPositionXTweens, &RectPositionYTweens}) {
        // Moved out first, because a kill callback may erase from the map, which would break the
        // loop over it.
        auto running = std::move(*map);
        map->clear();
        for (auto& [id, tween] : running) tween.Kill(false);
    }
}

void SLayoutGroup::SetPosition(RectTransform& child, float target, int axis) {
    if (axis != 0 && axis != 1) return;
    auto& tweens = Tweens(axis);
    std::int64_t id = child.GetInstanceID();
    if (auto it = tweens.find(id); it != tweens.end()) it->second.Kill(false);  // stays where it is
    TweenHandle tween =
        axis == 0 ? DOAnchorPosX(child, target, moveDuration) : DOAnchorPosY(child, target, moveDuration);
    tween.OnComplete([this, id, axis] { Tweens(axis).erase(id); });
    tween.OnKill([this, id, axis, tween] {
        auto& map = Tweens(axis);
        // The handles are compared so that an old tween's kill cannot remove the newer one stored
        // for the same child.
        if (auto it = map.find(id); it != map.end() && it->second == tween) map.erase(it);
    });
    tweens[id] = tween;
    // Completed only after being stored, so that its callback finds the entry to erase.
    if (!m_IsInit) tween.Complete();
}

Routine SLayoutGroup::InitAfterTwoFrames() {
    co_await NextFrame();
    co_await NextFrame();
    m_IsInit = true;
}
