#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/render/WorldView.h"

namespace engine {

class Camera;

// Something drawn in the world. Cameras draw renderers by sorting order, then hierarchy order.
class Renderer : public Component {
public:
    int sortingOrder = 0;

    // The world rect it covers; renderers outside a camera's view are skipped.
    virtual Rect bounds() const = 0;
    virtual void Draw(const WorldView& view) = 0;

    // Whether an enabled camera saw it at the last render phase. Only watched renderers are
    // followed (the others cost nothing), with or without a picture being drawn.
    void WatchVisibility();
    bool isVisible() const { return visible_; }
    // Raised in the render phase when it comes into some camera's view, and when it has left the
    // view of every camera (or stopped being drawn at all).
    Event<> becameVisible;
    Event<> becameInvisible;

    // Whether the camera draws this renderer where it stands now.
    bool SeenBy(const Camera& camera) const;

private:
    friend class RenderModule;
    bool visible_ = false;
};

}  // namespace engine
