/*
 * A toggle switches the listener's pause, volume and enabled state together, and each switch
 * rewrites a status text. Volume, pause and listener state in that text are read back from the
 * audio side, while the first line comes from this component's own flag. Start settles which
 * listener is used before the first status is shown.
 */
#include "app/audiotest.h"

#include <sstream>

#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/system/Log.h"

namespace Nilo {

namespace {
const char* Flag(bool value) {
    return value ? "True" : "False";
}
}  // namespace

void audiotest::Start() {
    if (_Toggle) _Toggle->onValueChanged.AddListener(*this, [this](bool on) { SetSound(on); });
    if (!_Listener) _Listener = engine::FindObjectOfType<engine::AudioListener>(true);
    if (!_Listener) _Listener = gameObject()->AddComponent<engine::AudioListener>();
    // Set without notifying, because the handler added above would otherwise run SetSound during
    // start.
    if (_Toggle) _Toggle->SetIsOnWithoutNotify(enabled_);
    ShowStatus();
}

void audiotest::SetSound(bool on) {
    enabled_ = on;
    engine::AudioListener::SetPause(!on);
    engine::AudioListener::SetVolume(on ? 1.f : 0.f);
    if (_Listener) _Listener->SetEnabled(on);
    ShowStatus();
}

std::string audiotest::Status() const {
    std::ostringstream text;
    text << "Audio Enabled: " << Flag(enabled_) << "\nVolume: " << engine::AudioListener::volume()
         << "\nPaused: " << Flag(engine::AudioListener::pause())
         << "\nListener Active: " << Flag(_Listener && _Listener->enabled());
    return text.str();
}

void audiotest::ShowStatus() {
    const std::string status = Status();
    if (_StatusText) _StatusText->SetText(status);
    engine::Log::Info(status);
}

}  // namespace Nilo
