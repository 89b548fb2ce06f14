#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// Sizes the main camera when it is made so that `sizeInMeters` world units span the screen's
// width (a little more on very wide screens), and can ease it back there.
class CameraAspectRatio : public engine::Component {
public:
    float sizeInMeters = 5;
    float _AspectTarget = 0;
    float _ExtraWide = 0;
    float orthoSize = 0;
    engine::Vec3 camResetPosition;

    // Back to the position and camera size it had when made, over 0.5 s.
    void ResetPosition();

protected:
    void Awake() override;
};
