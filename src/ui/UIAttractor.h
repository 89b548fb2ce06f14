#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/Sprite.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

// Marks a currency counter as the place the fly-in's particles go: they fly to `_Target` (the
// counter's icon), look like `_CurrencySpr`, and `_CoinText` counts up as they arrive.
class UIAttractor : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _Target;
    engine::SpriteHandle _CurrencySpr;
    engine::Ref<engine::Text> _CoinText;
};
