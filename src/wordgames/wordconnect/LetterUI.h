#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace WordConnect {

// One letter on the wheel.
class LetterUI : public engine::Component {
public:
    engine::Ref<engine::Text> letterText;
    // Shown while the letter is part of the selection.
    engine::Ref<engine::Image> selectedIndicator;

    // The letter template (a prefab).
    static engine::GameObject* Build(engine::GameObject* parent);
};

}  // namespace WordConnect
