#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class GameObject;
}

namespace Nilo {

// Objects that only a developer run shows: hidden unless the developer tools are on.
class DebugOnly : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _Objects;

protected:
    void Awake() override;
};

}  // namespace Nilo
