#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Each time it is enabled, a moment later (when the layout has settled), fits its image inside
// its parent keeping the sprite's shape, or gives it its own size when the parent is larger both
// ways, and centres it.
class LimitImageSize : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> parentRect;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Fit();
};
