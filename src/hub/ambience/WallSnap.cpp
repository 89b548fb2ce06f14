#include "hub/ambience/WallSnap.h"

#include "app/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"

namespace Nilo {

using namespace engine;

void WallSnap::Start() {
    float x = _Side == Side::Right ? Config::Screen::worldXRight : Config::Screen::worldXLeft;
    // Before the screen bounds are measured the main camera's edge stands in.
    if (x == 0)
        if (const Camera* camera = Camera::main()) {
            const Rect view = camera->viewRect();
            x = _Side == Side::Right ? view.xMax() : view.xMin();
        }
    const Vec3 at = transform().position();
    transform().SetPosition({x, at.y, 0});
}

}  // namespace Nilo
