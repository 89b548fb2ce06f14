#pragma once

#include "app/SingletonComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Nilo {

// Plays the background music (and, in time, the sound effects). A scene may have none: callers
// ask Exists() first.
class MusicController : public SingletonComponent<MusicController> {
public:
    engine::Ref<engine::AudioSource> _BGMSource;
    bool isPaused = false;

    // Starts the music from silence, fading to the player's music volume over the given seconds
    // (0: at once). Nothing when it already plays; a warning when there is no music source.
    void PlayImmediately(float fadeSeconds);

private:
    engine::TweenHandle fade_;
};

}  // namespace Nilo
