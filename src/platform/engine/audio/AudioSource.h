#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/audio/AudioClip.h"

namespace engine {

class AudioModule;

// Plays a clip. Its clock runs on real time while it plays and stands still while it is paused,
// so a paused source resumes where it stopped; Play on a paused source resumes it.
class AudioSource : public Component {
public:
    bool loop = false;
    bool playOnAwake = true;

    AudioSource() = default;
    // A copy has the settings, not the playback.
    AudioSource(const AudioSource& other);

    const AudioClipRef& clip() const { return clip_; }
    // Changing the clip stops the old one.
    void SetClip(AudioClipRef clip);
    void SetClip(std::string_view name);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Mixed over the source's own clip, at its volume times `volumeScale`; does not touch its clock.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    // Seconds into the clip.
    double time() const { return position_; }
    void SetTime(double seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    enum class State { Stopped, Playing, Paused };

    void StartVoice();
    void StopVoice();
    void Advance(double seconds);
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    AudioModule& Module() const;

    AudioClipRef clip_;
    float volume_ = 1;
    bool mute_ = false;
    State state_ = State::Stopped;
    double position_ = 0;
    int voice_ = 0;
    bool voiceLoops_ = false;
};

}  // namespace engine
