/*
 * Switches each live shell picture to the hsv shader before setting its shift, and skips empty
 * references.
 */
#include "rewards/GachaponBall.h"

#include "platform/engine/ui/Image.h"

namespace Nilo {

using namespace engine;

void GachaponBall::Tint(float degrees) {
    for (const auto& image : _Renderer) {
        if (!image) continue;
        image->material().shader = "hsv";
        image->material().SetFloat(HsvShift, degrees);
    }
}

}  // namespace Nilo
