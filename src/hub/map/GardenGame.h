#pragma once

#include "hub/map/GameButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// The card of a mini game, filled from its content record; it can play an unlock animation.
class GardenGame : public GameButton {
public:
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::RectTransform> _IconTransform;
    engine::Ref<engine::GameObject> _Sparkle;
    engine::TweenHandle rotate;

    void Unlock();

private:
    engine::TweenHandle pop_, colour_;
};

}  // namespace Nilo
