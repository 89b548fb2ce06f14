#pragma once

#include "platform/engine/Component.h"

// Scales its object to the main camera's view in world units when an authored event asks.
class FullScreenSpriteStretch : public engine::Component {
public:
    void Stretch();
};
