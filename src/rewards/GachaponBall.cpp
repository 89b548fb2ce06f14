#include "rewards/GachaponBall.h"

#include <cmath>

#include "platform/engine/ui/Image.h"

namespace Nilo {

using namespace engine;

namespace {

// The shell's colour at a hue, soft and bright as the town's palette.
Color HueColor(float degrees) {
    const float h = std::fmod(std::fmod(degrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float s = 0.55f, v = 1.0f;
    const float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m, 1};
}

}  // namespace

void GachaponBall::Tint(float degrees) {
    for (const auto& image : _Renderer) {
        if (!image) continue;
        image->material().shader = "hsv";
        image->material().SetFloat(HsvShift, degrees);
        // What the shift shows on a renderer without the shader.
        image->SetColor(HueColor(degrees));
    }
}

}  // namespace Nilo
