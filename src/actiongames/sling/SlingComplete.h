#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

// The parts of a level's reward line: the gold and clover amounts with their layouts and icons.
class SlingComplete : public engine::Component {
public:
    engine::Ref<engine::Text> _GoldText, _CloverText;
    engine::Ref<engine::GameObject> _GoldLayout, _CloverLayout;
    engine::Ref<engine::Image> _GoldIcon, _CloverIcon;
};

}  // namespace Nilo
