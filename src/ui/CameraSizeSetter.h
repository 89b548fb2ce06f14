#pragma once

#include <vector>

#include "app/ExtensionMethods.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

// Gives the camera on its object an authored size for the main camera's aspect class when made;
// 22 when the table has no entry for it.
class CameraSizeSetter : public engine::Component {
public:
    struct AspectRatioSetting {
        Nilo::ExtensionMethods::AspectRatios aspectRatio = Nilo::ExtensionMethods::AspectRatios::Sixteen9;
        float orthographicSize = 5;
    };

    float defaultAspect = 22;
    std::vector<AspectRatioSetting> aspectRatioSettings;
    Nilo::ExtensionMethods::AspectRatios selectedAspectRatio = Nilo::ExtensionMethods::AspectRatios::Sixteen9;
    engine::Ref<engine::Camera> cam;

protected:
    void Awake() override;
};
