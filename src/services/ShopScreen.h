#pragma once

#include "platform/engine/GameObject.h"

namespace Nilo {

// The shop screen over the hub: a full-screen panel that takes the hub into its shop state while
// it shows. Its products and offers come with the shop itself.
class ShopScreen {
public:
    // The screen under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace Nilo
