/*
 * Looks up the main camera's aspect class in the authored table and writes the size found to the
 * camera on its own object, which need not be the main one. The screen details are refreshed after
 * the size is set, on both the matched and the fallback path.
 */
#include "ui/CameraSizeSetter.h"

#include <string>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/system/Log.h"

void CameraSizeSetter::Awake() {
    cam = GetComponent<engine::Camera>();
    if (!cam) {
        engine::Log::Error("CameraSizeSetter: " + gameObject()->name + " has no camera");
        return;
    }
    selectedAspectRatio = Nilo::ExtensionMethods::GetMainCameraAspect();
    for (const AspectRatioSetting& setting : aspectRatioSettings) {
        // The first match wins; later entries for the same aspect are ignored.
        if (setting.aspectRatio != selectedAspectRatio) continue;
        cam->orthographicSize = setting.orthographicSize;
        Nilo::App::SetScreenDetails();
        return;
    }
    // Despite its name this is an orthographic size, not a ratio.
    cam->orthographicSize = defaultAspect;
    Nilo::App::SetScreenDetails();
    engine::Log::Info("Set");
    engine::Log::Error(
        std::string("CameraSizeSetter: No orthographic size defined for aspect ratio ") +
        std::string(engine::EnumNames<Nilo::ExtensionMethods::AspectRatios>::ToName(selectedAspectRatio)));
}
