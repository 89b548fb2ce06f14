#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}

namespace Nilo {

// The word-search highlight opacity setting: kept in the device profile, announced on change.
class OpacityController {
public:
    static inline engine::Event<float> OnOpacityChanged;
    // Stores the value rounded to two decimals and tells the highlights.
    static void SetOpacity(float opacity);
};

// On a word-search highlight: its alpha follows later changes of the opacity setting.
class HighlightOpacity : public engine::Component {
public:
    engine::Ref<engine::Image> _Img;

    void HandleOpacityChange(float newOpacity);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription changed_;
};

}  // namespace Nilo
