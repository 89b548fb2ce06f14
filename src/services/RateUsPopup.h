#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/PopupAnimation.h"

namespace engine {
class Button;
}

namespace Nilo {

// The rate-us prompt. Each showing records its time in the device profile, which spaces the next
// prompt; the stars and the store review come with the rating flow.
class RateUsPopup : public PopupAnimation {
public:
    engine::Ref<engine::Button> _Later;

    // The template of the registry: a new prompt under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Nilo
