/*
 * Works out the orthographic size once from the screen's shape, applies it to the main camera and
 * keeps it as the target for later resets. The position it remembers is that of its own object,
 * while the size belongs to whichever camera is the main one.
 */
#include "ui/CameraAspectRatio.h"

#include "app/App.h"
#include "app/ExtensionMethods.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"

using Nilo::ExtensionMethods::AspectRatios;

void CameraAspectRatio::Awake() {
    camResetPosition = transform().position();
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const AspectRatios aspect = Nilo::ExtensionMethods::GetAspect(*camera);
    const bool wide = aspect == AspectRatios::Foldable || aspect == AspectRatios::TwentyOneNine ||
                      aspect == AspectRatios::ExtraWide;
    // Changes the field itself, so `sizeInMeters` holds the widened value from here on.
    if (wide && _ExtraWide > 0) sizeInMeters += _ExtraWide;
    const int width = engine::Screen::width();
    if (width <= 0) return;
    // The orthographic size is half the visible height. For 5 units across a 1080 x 1920 screen: 5
    // * 1920 / 1080 * 0.5 = 4.44, so the view is 8.89 high and 5 wide.
    orthoSize =
        sizeInMeters * static_cast<float>(engine::Screen::height()) / static_cast<float>(width) * 0.5f;
    camera->orthographicSize = orthoSize;
    _AspectTarget = camera->orthographicSize;
    Nilo::App::SetScreenDetails();
}

void CameraAspectRatio::ResetPosition() {
    engine::DOMove(transform(), camResetPosition, 0.5f);
    engine::Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) return;
    // The camera may be destroyed during the half second, so the tween holds a Ref and checks it
    // at each step.
    engine::DOVirtual::Float(camera->orthographicSize, _AspectTarget, 0.5f, [camera](float size) {
        if (camera) camera->orthographicSize = size;
    }).SetTarget(camera.get());
}
