#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// The parts of a tutorial step's cut-out screen, filled in by the tutorial that shows it.
class TutorialCutout : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _Popup;
    engine::Ref<engine::RectTransform> _Hand;
    engine::Ref<engine::Text> _TutorialText;
};
