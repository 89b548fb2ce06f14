/*
 * Turns the current game state and aspect class into one match value. The state picks a settings
 * row, CurrentAspect picks the class, and the row's For joins the two.
 */
#include "ui/AspectRatioManager.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/system/Log.h"

namespace Nilo {

using ExtensionMethods::AspectRatios;

float AspectRatioManager::AspectRatioSettings::For(AspectRatios aspect) const {
    switch (aspect) {
        case AspectRatios::Sixteen9:
            return Sixteen9;
        case AspectRatios::Thirtyseven18:
            return Thirtyseven18;
        case AspectRatios::Four3:
            return Four3;
        case AspectRatios::Five3:
            return Five3;
        case AspectRatios::FortyOneFiftyNine:
            return FortyOne59;
        case AspectRatios::OnePointSix:
            return OnePoint6;
        case AspectRatios::TwentyOneNine:
            return TwentyOne9;
        case AspectRatios::ExtraWide:
            return ExtraWide;
        case AspectRatios::Thirtyseven18SafeAreas:
        case AspectRatios::Foldable:
            return 1;
    }
    return 1;
}

AspectRatios AspectRatioManager::CurrentAspect() {
    // Each lookup runs only while the ref is empty, so a found camera is reused; with no camera at
    // all, the screen's own aspect decides.
    if (!_Camera) _Camera = engine::Camera::main();
    if (!_Camera) _Camera = engine::FindObjectOfType<engine::Camera>(true);
    return _Camera ? ExtensionMethods::GetAspect(*_Camera) : ExtensionMethods::GetScreenAspect();
}

float AspectRatioManager::GetCanvasScalerSize(bool useDefault) {
    auto registry = ReferenceHolder::Instance();
    // Without a registry the state counts as 0, which takes the table's first row if there is one,
    // not the defaults.
    const int state = registry ? static_cast<int>(registry->_GameState) : 0;
    // With three rows, state 2 reads the last row and state 3 falls back to the defaults.
    const bool fromTable = !useDefault && state < static_cast<int>(gameStatesAspectRatio.size());
    return (fromTable ? gameStatesAspectRatio[state] : defaultAspectRatioSettings).For(CurrentAspect());
}

float AspectRatioManager::GetDefault() {
    const float value = defaultAspectRatioSettings.For(CurrentAspect());
    engine::Log::Info("Aspect: " + std::to_string(value));
    return value;
}

}  // namespace Nilo
