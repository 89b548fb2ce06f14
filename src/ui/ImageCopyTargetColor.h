#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Image;
}

// An image that wears another image's colour while it is on.
class ImageCopyTargetColor : public engine::Component {
public:
    engine::Ref<engine::Image> _Target;
    engine::Ref<engine::Image> _Image;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};
