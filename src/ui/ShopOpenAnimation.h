#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace Nilo {

// Holds the shop's opening pieces for the screens that animate them.
class ShopOpenAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _Children;
};

}  // namespace Nilo
