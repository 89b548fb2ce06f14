/*
 * Reads the camera's aspect category once on waking, so a later change of screen shape does not
 * move the object.
 */
#include "ui/ScreenPositioning.h"

#include "app/ExtensionMethods.h"
#include "platform/engine/GameObject.h"

void ScreenPositioning::Awake() {
    const bool tall =
        Nilo::ExtensionMethods::GetMainCameraAspect() == Nilo::ExtensionMethods::AspectRatios::TwentyOneNine;
    transform().SetPosition(tall ? engine::Vec3{0, 0.95f, 0} : engine::Vec3{0, 0, 0});
}
