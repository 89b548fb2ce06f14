#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}

namespace Nilo {

// On a word-search highlight bar: while enabled, its alpha follows the opacity slider of the
// settings (its colour stays). It takes the next change, not the stored value.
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
