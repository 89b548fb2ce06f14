/*
 * Derives the visible world size from the orthographic half-height: size 5 at aspect 2 gives
 * height 10 and width 20, and no main camera gives 0.
 */
#include "ui/ScreenSize.h"

#include "platform/engine/render/Camera.h"

float ScreenSize::GetScreenToWorldWidth() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? 2 * camera->orthographicSize * camera->aspect() : 0;
}

float ScreenSize::GetScreenToWorldHeight() {
    const engine::Camera* camera = engine::Camera::main();
    return camera ? 2 * camera->orthographicSize : 0;
}
