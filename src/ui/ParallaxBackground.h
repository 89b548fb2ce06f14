#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class ParallaxCamera;
class ParallaxLayer;

// Moves its child layers with the camera, each by its own factor.
class ParallaxBackground : public engine::Component {
public:
    engine::Ref<ParallaxCamera> parallaxCamera;
    std::vector<engine::Ref<ParallaxLayer>> parallaxLayers;

    void Move(float delta);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription subscription_;
};
