#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// Clips everything under its object to its rectangle, for drawing and for raycasts.
class RectMask2D final : public Component {
public:
    // The clipping rectangle in world (for overlay canvases: screen) space.
    Rect ClipRect() const;
};

}  // namespace engine
