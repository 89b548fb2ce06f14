/*
 * Applies the volume at once if the profile exists, otherwise waits for the load event.
 */
#include "ui/AudioSourceVolume.h"

#include <algorithm>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioSource.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void AudioSourceVolume::Awake() {
    if (App::m_PlayerProfile)
        Apply();
    else
        loaded_ = App::OnPlayerDataLoaded.Subscribe([this] {
            loaded_.Reset();
            if (App::m_PlayerProfile) Apply();
        });
}

void AudioSourceVolume::Apply() {
    // Multiplies the current volume, so it must run only once: 0.8 at setting 0.5 becomes 0.4, and
    // a second run would give 0.2.
    if (auto* source = GetComponent<engine::AudioSource>())
        source->SetVolume(source->volume() * std::clamp(App::m_PlayerProfile->_SFXVolume, 0.0f, 1.0f));
}

}  // namespace Nilo
