#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
}

namespace Vesko::WordSearch {

// The first board's lesson: a hand traces where the next word lies and the cat says each step.
// The step reached is the preference "WS_Index" (3: done), so the lesson runs once per device.
class WordSearchFute : public engine::Component {
public:
    static constexpr const char* IndexKey = "WS_Index";

    engine::Ref<engine::CanvasGroup> _Fade;
    int index = 0;

    // The cat's words for a step.
    static const char* StepText(int step);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowStep();
    void OnSelectionStarted();
    void OnWordSelected(bool found);
    void Remove();
    void Save(int value);

    engine::Sequence sequence_;
    engine::TweenHandle fade_;
    engine::Subscription started_;
    engine::Subscription selected_;
    bool removed_ = false;
};

}  // namespace Vesko::WordSearch
