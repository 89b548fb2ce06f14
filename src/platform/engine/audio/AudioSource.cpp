/*
 * Keeps a playback state and a clock for one clip, and drives a device voice alongside them. Play
 * and UnPause start or resume the voice and register with AudioModule, which then calls Advance
 * each frame. The clock, not the device, decides when a clip ends or wraps, so playback works the
 * same when voice_ is 0.
 */
#include "platform/engine/audio/AudioSource.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/audio/AudioModule.h"

namespace engine {

AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      volume_(other.volume_),
      mute_(other.mute_) {}

AudioModule& AudioSource::Module() const {
    return Engine::Current().Module<AudioModule>();
}

void AudioSource::SetClip(AudioClipRef clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetClip(std::string_view name) {
    SetClip(AudioClip::Load(name));
}

void AudioSource::StartVoice() {
    AudioModule& audio = Module();
    // Matches the device's rule that only a voice started at the beginning repeats by itself;
    // Advance reads this at the wrap.
    voiceLoops_ = loop && position_ <= 0;
    voice_ = audio.device().Start(*clip_, position_, loop, EffectiveVolume());
    // A voice started during a suspension is held at once, and the module resumes it with the
    // others.
    if (audio.suspended()) audio.device().Pause(voice_);
}

void AudioSource::StopVoice() {
    if (voice_) Module().device().Stop(voice_);
    voice_ = 0;
}

void AudioSource::Play() {
    if (state_ == State::Paused) {
        UnPause();
        return;
    }
    if (!clip_) return;  // a missing clip is silence; its loading has said so
    // Play on a playing source restarts it from 0. A stopped source keeps the position given by
    // SetTime and starts there.
    if (state_ == State::Playing) {
        StopVoice();
        position_ = 0;
    }
    StartVoice();
    state_ = State::Playing;
    Module().Track(*this);
}

void AudioSource::Pause() {
    if (state_ != State::Playing) return;
    if (voice_) Module().device().Pause(voice_);
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    AudioModule& audio = Module();
    if (!voice_)
        StartVoice();  // seeked while paused
    else if (!audio.suspended())
        audio.device().Resume(voice_);
    audio.Track(*this);
}

void AudioSource::Stop() {
    StopVoice();
    state_ = State::Stopped;
    position_ = 0;
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip || mute_) return;
    Module().device().PlayOneShot(*clip, volume_ * volumeScale);
}

void AudioSource::SetVolume(float volume) {
    volume_ = math::Clamp01(volume);
    if (voice_) Module().device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_) Module().device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetTime(double seconds) {
    double length = clip_ ? clip_->length : 0;
    position_ = std::clamp(seconds, 0.0, length);
    // A stopped source just remembers the position. A paused one loses its voice, and UnPause
    // starts a new one at the new position.
    if (state_ == State::Stopped) return;
    StopVoice();
    if (state_ == State::Playing) StartVoice();
}

void AudioSource::Advance(double seconds) {
    if (state_ != State::Playing || !clip_) return;
    position_ += seconds;
    const double length = clip_->length;
    if (position_ < length) return;
    if (!loop || length <= 0) {
        Stop();
        return;
    }
    // Carries the overshoot into the next round: a 3-second clip at 2.9 advanced by 0.25 reaches
    // 3.15 and wraps to 0.15.
    position_ = std::fmod(position_, length);
    // A voice started part-way plays once; from here on the device loops the whole clip.
    if (!voiceLoops_) {
        double keep = position_;
        StopVoice();
        // StartVoice must see position 0 to get a voice that loops; the wrapped clock value is put
        // back afterwards.
        position_ = 0;
        StartVoice();
        position_ = keep;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
