#pragma once

#include <string>
#include <string_view>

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
    // Plays the clip (an audio asset name). The clip already set is left alone unless onlyOne,
    // which restarts it. With callSongChange the registry's song-change event follows with the
    // profile's selected song.
    void SetNewBGMSound(std::string_view clip, bool onlyOne, bool callSongChange);
    void StopImmediately();
    // Unpauses; with no song set yet it asks the registry for the next one.
    void ResumeImmediately();

    // The clip set last, as named; empty before the first.
    const std::string& currentClip() const { return currentClip_; }

private:
    engine::TweenHandle fade_;
    std::string currentClip_;
};

}  // namespace Nilo
