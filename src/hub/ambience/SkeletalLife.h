#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class SkeletonAnimation;
class SkeletonComponent;
class SkeletonGraphic;
}  // namespace engine

namespace Nilo {

// The cat statue on the map: it idles, and plays its attention animation once when asked (its
// tap), back to idling when that ends.
class MapCatStatue : public engine::Component {
public:
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    std::string currentAnimation;
    bool isAttentionPlaying = false;

    void PlayAttentionAnimation();
    void SetAnimation(const std::string& name, bool loop);

protected:
    void Start() override;

private:
    engine::Subscription completed_;
};

// An animal of the map that plays its animations in random turns, each for its time give or
// take its variation, never the same twice running when it has more than one.
class SkeletalAnimalAnimation : public engine::Component {
public:
    struct AnimationHolder {
        std::string _Animation;
        float _TimesPlay = 4;
        float _VariablePlayTime = 1;
    };

    engine::Ref<engine::SkeletonAnimation> _Skeleton;
    engine::Ref<engine::SkeletonGraphic> _UISkeleton;
    std::vector<AnimationHolder> _Animations;
    int animationIndex = 0;
    int prevAnimationIndex = -1;

protected:
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine Rotate();
    engine::SkeletonComponent* Skeleton() const;
};

}  // namespace Nilo
