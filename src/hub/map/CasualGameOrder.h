#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// Orders the kitchen page's cards as the remote settings' main-game order says.
class CasualGameOrder : public engine::Component {
public:
    // The tea-shop card, then the frog-sling card.
    std::vector<engine::Ref<engine::RectTransform>> _MainCasualGames;

    void Apply();

protected:
    void Awake() override { Apply(); }
};

}  // namespace Nilo
