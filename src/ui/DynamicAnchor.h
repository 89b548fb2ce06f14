#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

// Moves its rectangle to another x for a left-handed player; right-handed it stands where it was
// placed. Follows the hand setting while it exists.
class DynamicAnchor : public engine::Component {
public:
    float leftHandAnchorPositionX = 0;
    engine::Vec2 originalAnchorPosition;
    engine::Ref<engine::RectTransform> rectTransform;

    void UpdateAnchorPosition(bool isRightHanded);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool subscribed_ = false;
    bool cached_ = false;
    engine::Subscription handChanged_;
    engine::Subscription loaded_;
};

}  // namespace Nilo
