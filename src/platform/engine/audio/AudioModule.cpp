/*
 * Caches clips by name, owns the output device and drives the clocks of playing sources. A source
 * calls Track when it starts; OnPhase then advances it once per frame until it is found stopped
 * and dropped from the list. Application and listener pauses meet in Suspend, which holds or
 * resumes the voices.
 */
#include "platform/engine/audio/AudioModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/audio/SilentAudioDevice.h"
#include "platform/system/Assets.h"
#include "platform/system/Log.h"

namespace engine {

AudioClipRef AudioClip::Load(std::string_view name) {
    return Engine::Current().Module<AudioModule>().Clip(name);
}

AudioModule::AudioModule() : device_(std::make_unique<SilentAudioDevice>()) {}

AudioModule::~AudioModule() {
    // Clips first: their samples belong to the device.
    clips_.clear();
    device_.reset();
}

void AudioModule::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Sources must stop while the old device is still there, since their voice numbers mean
    // nothing to the next one.
    OnShutdown();
    clips_.clear();
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    // The new device has not heard the volume set earlier, so it is passed on here.
    device_->SetMasterVolume(listenerVolume_);
}

AudioClipRef AudioModule::Clip(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string key(name);
    auto it = clips_.find(key);
    if (it != clips_.end()) {
        // A name that failed once returns null from here on without touching the disk or logging
        // again, until SetDevice clears the cache.
        if (it->second.missing) return nullptr;
        if (it->second.kept) return it->second.kept;
        if (auto held = it->second.borrowed.lock()) return held;
    }
    // Reached on first use, or when the last holder of a long clip has let go. A 10-second clip is
    // kept; a 10.5-second one is borrowed and read again after its release.
    AudioClipRef clip = Read(key);
    CachedClip& entry = clips_[key];
    entry = {};
    if (!clip)
        entry.missing = true;
    else if (clip->length <= kKeptClipSeconds)
        entry.kept = clip;
    else
        entry.borrowed = clip;
    return clip;
}

std::vector<std::string> AudioModule::DecodedClips() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : clips_)
        if (entry.kept || !entry.borrowed.expired()) names.push_back(name);
    return names;
}

AudioClipRef AudioModule::Read(const std::string& name) {
    std::error_code ec;
    std::vector<std::filesystem::path> candidates;
    // A dot in the name counts as an extension: "hit.v2" is looked up as it stands, with no ".ogg"
    // or ".wav" added.
    if (std::filesystem::path(name).has_extension())
        candidates.push_back(Assets::Path(name));
    else
        candidates = {Assets::Path(name + ".ogg"), Assets::Path(name + ".wav")};
    for (const auto& file : candidates) {
        if (!std::filesystem::exists(file, ec)) continue;
        auto clip = device_->Load(name, file);
        // The first file that exists decides. An unreadable .ogg gives null even if a .wav lies
        // beside it.
        return clip ? std::make_shared<const AudioClip>(std::move(*clip)) : nullptr;
    }
    Log::Warning("The sound \"" + name + "\" is missing (" + candidates.front().string() +
                 "); it stays silent");
    return nullptr;
}

void AudioModule::SetListenerVolume(float volume) {
    listenerVolume_ = math::Clamp01(volume);
    device_->SetMasterVolume(listenerVolume_);
}

void AudioModule::Track(AudioSource& source) {
    Ref<AudioSource> ref(&source);
    // A second entry for the same source would advance its clock twice per frame.
    if (std::find(playing_.begin(), playing_.end(), ref) == playing_.end())
        playing_.push_back(std::move(ref));
}

void AudioModule::SetSuspended(bool suspended) {
    Suspend(suspended, listenerPaused_);
}

void AudioModule::SetListenerPaused(bool paused) {
    Suspend(appSuspended_, paused);
}

void AudioModule::Suspend(bool appSuspended, bool listenerPaused) {
    const bool before = suspended();
    appSuspended_ = appSuspended;
    listenerPaused_ = listenerPaused;
    const bool now = suspended();
    // Only a change in the combined state reaches the device: lifting the listener's pause while
    // the application is still suspended resumes nothing.
    if (now == before) return;
    for (auto& s : playing_)
        if (s && s->isPlaying()) {
            if (now)
                device_->Pause(s->voice_);
            else
                device_->Resume(s->voice_);
        }
}

void AudioModule::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    std::erase_if(playing_,
                  [](const Ref<AudioSource>& s) { return !s || s->state_ == AudioSource::State::Stopped; });
    // Clocks stop together with the paused voices, so both continue from the same place.
    if (suspended()) return;
    const double dt = Time::unscaledDeltaTime();
    // Advancing may stop a source; the list is cleaned next frame.
    for (std::size_t i = 0; i < playing_.size(); ++i)
        if (AudioSource* s = playing_[i].get()) s->Advance(dt);
}

void AudioModule::OnShutdown() {
    for (auto& s : playing_)
        if (s) s->Stop();
    playing_.clear();
}

}  // namespace engine
