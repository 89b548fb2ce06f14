#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Nilo {

// The parts of the not-enough-currency popup, filled by whoever opens it.
class NotEnoughItemPopup : public engine::Component {
public:
    engine::Ref<engine::Text> _ItemDescription;
    engine::Ref<engine::Text> _ItemTitle;
    engine::Ref<engine::Image> _ItemIcon;
    engine::Ref<engine::Button> _Buy;
};

}  // namespace Nilo
