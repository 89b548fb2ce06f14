#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player/Structs.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The gift box: the one screen that presents a prize bundle, reached through the registry's
// OpenGiftbox, which hands it to the popup presenter first. It shows the prize's title and
// description; the granting of its entries and their rows come with the rewards.
class GotItemGiftbox : public PopupAnimation {
public:
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _Description;
    engine::Ref<engine::Image> _Icon;
    engine::Ref<engine::Button> _Collect;

    void Open(Enums::Giftboxes box, const Structs::Prize& prize);
    // A custom box: texts as shown, the icon a sprite name.
    void Open(Enums::Giftboxes box, std::string title, std::string description, const std::string& icon);
    using PopupAnimation::Open;

    static GotItemGiftbox* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
