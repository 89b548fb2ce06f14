#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// Gives its rectangle another x scale for a left-handed player (-1 mirrors it); right-handed it
// keeps the scale it was made with.
class DynamicScale : public engine::Component {
public:
    float leftHandScaleX = -1;
    float originalScaleX = 1;
    engine::Ref<engine::RectTransform> rectTransform;

    void UpdateScale(bool isRightHanded);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription handChanged_;
    engine::Subscription loaded_;
};

}  // namespace Nilo
