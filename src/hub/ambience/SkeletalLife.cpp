/*
 * Drives two kinds of animated map figures. The statue leaves its idle loop on request, and the
 * skeleton's completion event brings it back. The animal runs a coroutine that draws an animation,
 * loops it for its time and draws again. That coroutine starts on enable and is stopped on
 * disable, so each showing begins with a fresh draw, though the last index is remembered across
 * it.
 */
#include "hub/ambience/SkeletalLife.h"

#include "platform/engine/Time.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr const char* kIdle = "idle";
constexpr const char* kAttention = "attention";
}  // namespace

void MapCatStatue::Start() {
    if (!skeletonGraphic) {
        Log::Error("MapCatStatue: the skeleton component is not assigned");
        return;
    }
    SetAnimation(kIdle, true);
}

void MapCatStatue::SetAnimation(const std::string& name, bool loop) {
    if (!skeletonGraphic) return;
    skeletonGraphic->SetAnimation(name, loop);
    currentAnimation = name;
}

void MapCatStatue::PlayAttentionAnimation() {
    // A request made while the attention animation still plays is dropped, so it is not restarted.
    if (isAttentionPlaying || !skeletonGraphic) return;
    SetAnimation(kAttention, false);
    isAttentionPlaying = true;
    completed_ = skeletonGraphic->onComplete.Subscribe([this](const std::string& name) {
        // The event carries the name of the animation that completed; others must not end the
        // attention state.
        if (name != kAttention) return;
        isAttentionPlaying = false;
        SetAnimation(kIdle, true);
        completed_.Reset();
    });
}

SkeletonComponent* SkeletalAnimalAnimation::Skeleton() const {
    if (_Skeleton) return _Skeleton.get();
    return _UISkeleton ? static_cast<SkeletonComponent*>(_UISkeleton.get()) : nullptr;
}

void SkeletalAnimalAnimation::OnEnable() {
    if (_Animations.empty()) return;  // nothing to play
    StartRoutine(Rotate());
}

Routine SkeletalAnimalAnimation::Rotate() {
    while (!_Animations.empty()) {
        const int count = static_cast<int>(_Animations.size());
        int a = Random::Range(0, count);
        // A repeated draw moves on to the next index, wrapping at the end: with 3 animations,
        // drawing 2 after 2 gives 0. With a single animation (0 + 1) % 1 is 0 again, so it simply
        // plays on.
        if (a == prevAnimationIndex) a = (a + 1) % count;
        animationIndex = prevAnimationIndex = a;
        const AnimationHolder& holder = _Animations[a];
        // With the default time 4 and variation 1 the turn lasts between 3 and 5 seconds.
        float left = holder._TimesPlay + Random::Range(-holder._VariablePlayTime, holder._VariablePlayTime);
        if (SkeletonComponent* skeleton = Skeleton()) skeleton->SetAnimation(holder._Animation, true);
        // A time of zero or less still plays one frame before the next draw.
        do {
            co_await NextFrame();
            left -= Time::deltaTime();
        } while (left > 0);
    }
}

}  // namespace Nilo
