#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/WorldView.h"

namespace engine {

// Something drawn in the world. Cameras draw renderers by sorting order, then hierarchy order.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    // The world rect it covers; renderers outside a camera's view are skipped.
    virtual Rect bounds() const = 0;
    virtual void Draw(const WorldView& view) = 0;
};

}  // namespace engine
