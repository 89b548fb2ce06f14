/*
 * Looks for a canvas on its own object and sets the camera once, in Awake.
 */
#include "ui/GetScreenspaceCamera.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"

void GetScreenspaceCamera::Awake() {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
}
