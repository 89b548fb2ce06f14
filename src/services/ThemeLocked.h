#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The locked-place notice of the decoration places: the place's name, why it is locked, its lock
// picture, and a way back to the map. Its texts and pictures exist for the second and third places.
class ThemeLocked : public PopupAnimation {
public:
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::Image> _Lock;
    engine::Ref<engine::Button> _Back;
    std::vector<std::string> _Descriptions;
    std::vector<engine::SpriteHandle> _LockedSprs;

    // A new popup under `parent`, hidden; it goes when closed.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
