#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

namespace Nilo {

// A name label: the text on its own object shows the stored user name, as plain text, and
// follows every change of it (a new name, an account merge).
class UsernameUpdated : public engine::Component {
public:
    void UpdateUsername();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> text_;
    engine::Subscription updated_;
    engine::Subscription reloaded_;
};

}  // namespace Nilo
