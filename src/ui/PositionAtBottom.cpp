/*
 * Places the object once, from a routine begun in Start, and does not follow the camera
 * afterwards. With no main camera after the wait, the object stays where it was.
 */
#include "ui/PositionAtBottom.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"

void PositionAtBottom::Start() {
    StartRoutine(Place());
}

engine::Routine PositionAtBottom::Place() {
    co_await engine::WaitSeconds(0.1);
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) co_return;
    const engine::Rect view = camera->pixelRect();
    const engine::Vec3 bottom = camera->ScreenToWorldPoint({view.x + view.width * 0.5f, view.y, 0});
    // Only x and y come from the camera; the object keeps its own depth.
    const float z = transform().position().z;
    transform().SetPosition({bottom.x, bottom.y + yOffset, z});
}
