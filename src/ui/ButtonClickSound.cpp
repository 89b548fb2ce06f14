/*
 * A routine begun at start attaches one click listener, and each click then logs the analytics
 * event, if there is one, before playing the sound. The music controller is looked up afresh at
 * every step, so no pointer to it is held between clicks.
 */
#include "ui/ButtonClickSound.h"

#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Json.h"
#include "services/Analytics.h"

namespace Nilo {

void ButtonClickSound::Start() {
    StartRoutine(Hook());
}

engine::Routine ButtonClickSound::Hook() {
    // Waits at most once; the check after it decides for good whether the button is hooked.
    if (!MusicController::Exists()) co_await engine::WaitSeconds(1);
    auto* button = GetComponent<engine::Button>();
    if (!MusicController::Exists() || !button) co_return;
    listener = button->onClick.AddListener(*this, [this] { OnClick(); });
}

void ButtonClickSound::OnClick() {
    if (!_AnalyticEvent.empty()) {
        if (_Parameter.key.empty()) {
            Services::Analytics::Analytics::LogEvent(_AnalyticEvent);
        } else {
            engine::JsonValue properties = engine::JsonValue::object();
            properties[_Parameter.key] = _Parameter.value;
            // Read only when the first parameter has a key, so a second one alone is not sent. If
            // both keys are equal, the second value replaces the first.
            if (!_Parameter2.key.empty()) properties[_Parameter2.key] = _Parameter2.value;
            Services::Analytics::Analytics::LogEventWithParams(_AnalyticEvent, std::move(properties));
        }
    }
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
}

}  // namespace Nilo
