#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// An orthographic camera looking down -z at its object's position. It fills its viewport with
// the background colour, then draws the renderers on the layers of its culling mask.
class Camera : public Component {
public:
    // Half the height of the view, in world units.
    float orthographicSize = 5;
    // The viewport as fractions of the screen (0..1, from the bottom-left).
    Rect rect{0, 0, 1, 1};
    Color backgroundColor = Color::FromBytes(40, 46, 62);
    bool clearBackground = true;
    // Cameras draw from low depth to high.
    float depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    Rect pixelRect() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;
    // The world rect this camera sees.
    Rect viewRect() const;

    // Screen points have their origin bottom-left, y up, as pointer positions; z is the distance
    // in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();
};

}  // namespace engine
