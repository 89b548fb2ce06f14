#pragma once

#include <string>
#include <vector>

#include "app/ExtensionMethods.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"

namespace engine {
class Camera;
}

namespace Nilo {

// The canvas scalers' width/height match (0 scales by width, 1 by height) for the hub's current
// game state and the screen's aspect class.
class AspectRatioManager : public SingletonComponent<AspectRatioManager> {
public:
    struct AspectRatioSettings {
        float Sixteen9 = 0.5f;
        float Thirtyseven18 = 0.5f;
        float Four3 = 0.5f;
        float Five3 = 0.5f;
        float FortyOne59 = 0.5f;
        float TwentyOne9 = 0.5f;
        float OnePoint6 = 0.5f;
        float ExtraWide = 0.5f;
        std::string state;  // a label for whoever authors the table

        // Screens with cut-outs and foldables scale by height.
        float For(ExtensionMethods::AspectRatios aspect) const;
    };

    // By game-state value; a state beyond the table takes the default settings.
    std::vector<AspectRatioSettings> gameStatesAspectRatio;
    AspectRatioSettings defaultAspectRatioSettings;
    engine::Ref<engine::Camera> _Camera;

    float GetCanvasScalerSize(bool useDefault);
    float GetDefault();

private:
    ExtensionMethods::AspectRatios CurrentAspect();
};

}  // namespace Nilo
