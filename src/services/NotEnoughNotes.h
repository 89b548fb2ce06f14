#pragma once

#include "app/Enums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The not-enough-currency popup: what the player has against what it costs, and a play button
// back to the hub map, where games earn more.
class NotEnoughNotes : public PopupAnimation {
public:
    Enums::Currency _Type = Enums::Currency::GOLD_NOTES;
    engine::Ref<engine::Text> _QuantityText;
    engine::Ref<engine::Image> _QuantityIcon;
    engine::Ref<engine::Button> _PlayBtn;
    engine::Ref<engine::Button> _Close;

    // A new popup for the currency under `parent`, hidden, its play button hidden unless
    // `playShown`.
    static engine::GameObject* Build(engine::GameObject* parent, Enums::Currency currency, bool playShown);

protected:
    void Awake() override;

private:
    void Play();
};

}  // namespace Nilo
