#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace Nilo {

// A moved object's own animation: the milk jug's pour over the cup.
class CustomAnimations : public engine::Component {
public:
    virtual void HandleStartAnimation() {}
    virtual void HandleEndAnimation() {}
    virtual void HandleReleaseAnimation() {}
    virtual float GetReleaseAnimationDuration() = 0;
};

// The milk jug tips over the cup on the tray and back.
class MilkAnimation : public CustomAnimations {
public:
    float animationDuration = 1;
    std::function<void()> _OnEndAnimation;

    void HandleEndAnimation() override;
    void HandleReleaseAnimation() override;
    float GetReleaseAnimationDuration() override { return animationDuration; }
};

}  // namespace Nilo
