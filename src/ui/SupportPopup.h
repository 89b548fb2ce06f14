#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
}

namespace Nilo {

// The help popup: mail the support address, or open the survey page of the remote settings.
class SupportPopup : public PopupAnimation {
public:
    engine::Ref<engine::Button> _EmailUs;
    engine::Ref<engine::Button> _Support;
    engine::Ref<engine::Button> _Close;

    // The template of the registry: a new popup under `parent`, hidden; it goes when closed.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace Nilo
