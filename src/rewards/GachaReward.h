#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}  // namespace engine

namespace Nilo {

// One row of the prize-won screen: the reward's picture and, above one, its amount.
class GachaReward : public engine::Component {
public:
    engine::Ref<engine::GameObject> _Amount;
    engine::Ref<engine::Image> _Icon;

    void Set(std::string_view sprite, int amount);

    static GachaReward* Build(engine::GameObject* parent);
};

}  // namespace Nilo
