#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The parts of one mini-game card of the selector.
class MiniGamePick : public engine::Component {
public:
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Button> _PlayBtn;
    engine::Ref<engine::Button> _LockedBtn;
    engine::Ref<engine::Image> _Sprite;
    engine::Ref<engine::GameObject> _Lock;
};

}  // namespace Nilo
