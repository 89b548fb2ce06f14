#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
}

namespace Nilo {

// The new-songs notice: news of songs to find, with a button that opens the shop.
class NewSongsPopup : public PopupAnimation {
public:
    engine::Ref<engine::Button> _Open;
    engine::Ref<engine::Button> _Close;

    // Shows the shop screen and hides the popup.
    void OpenStudio();

    // A new popup under `parent`, hidden; it goes when closed.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
