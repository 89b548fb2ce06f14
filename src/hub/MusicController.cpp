#include "hub/MusicController.h"

#include "app/App.h"
#include "app/ReferenceHolder.h"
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

void MusicController::SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange) {
    engine::AudioSource* source = _BGMSource.get();
    if (!source) {
        engine::Log::Warning("Music source is missing; " + std::string(clip) + " was not played");
        return;
    }
    if (clip == currentClip_ && !onlyOne) return;
    currentClip_ = clip;
    source->SetClip(clip);
    source->Play();
    isPaused = false;
    if (callSongChange && App::m_PlayerProfile)
        ReferenceHolder::SongChange.Raise(App::m_PlayerProfile->_SelectedSong);
}

void MusicController::StopImmediately() {
    if (_BGMSource) _BGMSource->Pause();
    isPaused = true;
}

void MusicController::ResumeImmediately() {
    isPaused = false;
    engine::AudioSource* source = _BGMSource.get();
    if (!source) return;
    source->UnPause();
    if (source->isPlaying()) return;
    if (!currentClip_.empty())
        source->Play();
    else if (auto registry = ReferenceHolder::Instance())
        registry->GetMusicClip(true);
}

}  // namespace Nilo
