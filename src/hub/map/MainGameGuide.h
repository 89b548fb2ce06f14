#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Nilo {

// A card's guide button: the guide of its game opens over the selector.
class MainGameGuide : public engine::Component {
public:
    engine::Prefab _Guide;
    // The game's enum name, as the analytics event names it.
    std::string _Type;

    void Open();

protected:
    void Awake() override;
};

}  // namespace Nilo
