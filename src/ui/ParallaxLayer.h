#pragma once

#include "platform/engine/Component.h"

// One layer of a vertically scrolling background, moving a share of the camera's movement.
class ParallaxLayer : public engine::Component {
public:
    float parallaxFactor = 0;
    void Move(float delta);
};
