#pragma once

#include "platform/engine/tween/TweenHandle.h"
#include "ui/AnimationParent.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Nilo {

// A banner that drops in over a dimmed screen when its object is enabled and drops out below the
// screen on Close, then hides (or destroys) the panel.
class PopupAnimation : public AnimationParent {
public:
    bool _Destroy = false;
    // Optional dimming image; when it carries a button, the button is switched on once the banner
    // has landed.
    engine::Ref<engine::Image> _Fade;
    engine::Ref<engine::RectTransform> _Banner;
    // Anchored y of the banner at rest.
    float y = 30.68f;

    void Open() override;
    void Close() override;

    bool closing() const { return closing_; }

protected:
    void OnEnable() override { Open(); }

private:
    void StopTweens();

    bool closing_ = false;
    engine::TweenHandle fadeTween;
    engine::TweenHandle bannerTween;
};

}  // namespace Nilo
