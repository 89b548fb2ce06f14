#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
}

// The looping hand of the first level's tutorial: it traces the word to find on the wheel, and
// steps aside while the player drags.
class FuteHand : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> _Fade;
    // 0 or 1: which of the two paths it traces.
    int index = 0;

    static engine::GameObject* Build(engine::GameObject* parent, int index, engine::Vec2 start);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence sequence_;
    engine::Subscription selected_;
    engine::Subscription submitted_;
};
