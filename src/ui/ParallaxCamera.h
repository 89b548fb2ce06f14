#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Tells its listeners how far it moved up or down in each physics step that moved it.
class ParallaxCamera : public engine::Component {
public:
    engine::Event<float> onCameraTranslate;
    float oldPosition = 0;

protected:
    void Start() override;
    void FixedUpdate() override;
};
