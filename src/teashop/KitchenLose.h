#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {

// The lose panel that offers three more customers: for 200 clovers when the player has them,
// else for a rewarded video.
class KitchenLose : public engine::Component {
public:
    static constexpr int ContinuePrice = 200;
    static constexpr const char* Placement = "REWARDED_VODIRIV_ADIRO_CONTINUE";

    engine::Ref<engine::Button> _SilverBtn;
    engine::Ref<engine::Button> _RVBtn;
    engine::Ref<engine::Text> _Description;

protected:
    void OnEnable() override;

private:
    bool setUp_ = false;
};

}  // namespace Nilo
