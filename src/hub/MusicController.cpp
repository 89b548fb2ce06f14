#include "hub/MusicController.h"

#include "app/App.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void MusicController::PlayImmediately(float fadeSeconds) {
    engine::AudioSource* source = _BGMSource.get();
    if (!source) {
        engine::Log::Warning("Music source is missing; the music stays off");
        return;
    }
    if (source->isPlaying()) return;
    const float volume = App::m_PlayerProfile ? App::m_PlayerProfile->_Volume : 1.0f;
    fade_.Kill();
    source->SetVolume(fadeSeconds > 0 ? 0.0f : volume);
    source->Play();
    isPaused = false;
    if (fadeSeconds <= 0) return;
    engine::Ref<engine::AudioSource> target = source;
    fade_ = engine::DOVirtual::Float(0, volume, fadeSeconds, [target](float v) {
                if (target) target->SetVolume(v);
            }).SetTarget(this);
}

}  // namespace Nilo
