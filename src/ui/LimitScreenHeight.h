#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Sizes its image once, when it starts, to span the whole screen's width or height, whichever
// keeps the sprite's shape inside the screen.
class LimitScreenHeight : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void Awake() override;
    void Start() override;
};
