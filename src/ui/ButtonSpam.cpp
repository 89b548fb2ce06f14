#include "ui/ButtonSpam.h"

#include "app/CoroutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace Nilo {

void ButtonSpam::Awake() {
    _Button = GetComponent<engine::Button>();
}

void ButtonSpam::Start() {
    if (!_Button) return;
    listener = _Button->onClick.AddListener(*this, [this] {
        if (_Button) _Button->SetEnabled(false);
        engine::Routine reEnable = ReEnable(_Button, isEndOfFrame, _DelayTime);
        if (CoroutineRunner::instance)
            CoroutineRunner::instance->AddQueue(std::move(reEnable), false);
        else
            StartRoutine(std::move(reEnable));  // no queue to wait behind
    });
}

// Runs on the queue's object, so it keeps what it needs: the guard may be gone when it resumes.
engine::Routine ButtonSpam::ReEnable(engine::Ref<engine::Button> button, bool endOfFrame, float delay) {
    if (endOfFrame)
        co_await engine::EndOfFrame();
    else
        co_await engine::WaitSecondsRealtime(delay);
    if (button) button->SetEnabled(true);
}

}  // namespace Nilo
