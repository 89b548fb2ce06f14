#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The got-item popup: one new item's name, description and picture.
class GotItemAnimation : public PopupAnimation {
public:
    engine::Ref<engine::Text> _ItemName;
    engine::Ref<engine::Text> _ItemDescription;
    engine::Ref<engine::Image> _ItemIcon;
    engine::Ref<engine::Button> _Collect;

    // Texts as shown; the icon is a sprite name.
    void SetDetails(std::string name, std::string description, const std::string& icon);

    static GotItemAnimation* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
