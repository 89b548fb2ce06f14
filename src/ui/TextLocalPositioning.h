#pragma once

#include "platform/engine/Component.h"

// A label that mirrors its x when its parent sits on the right half of the screen.
class TextLocalPositioning : public engine::Component {
protected:
    void Awake() override;
};
