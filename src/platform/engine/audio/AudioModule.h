#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Object.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioDevice.h"

namespace engine {

class AudioSource;

// Clips by name, the listener's volume, and the clock of every playing source, which advances
// with real (unscaled) time at the start of each frame. Until a host gives it a sound device it
// uses the silent one.
class AudioModule final : public EngineModule {
public:
    AudioModule();
    ~AudioModule() override;

    // Forgets the clips read for the previous device.
    void SetDevice(std::unique_ptr<AudioDevice> device);
    AudioDevice& device() { return *device_; }

    // Short clips (effects) stay decoded for the run; a long one (a song) only while someone
    // holds it, so a playlist does not pile every song it has played up in memory.
    AudioClipRef Clip(std::string_view name);
    static constexpr double kKeptClipSeconds = 10;
    // The names of the clips decoded right now.
    std::vector<std::string> DecodedClips() const;

    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    // While the game is in the background its sources hold still, and so does their sound.
    void SetSuspended(bool suspended);
    // A paused application is silent, as a phone's game in the background is.
    void OnApplicationPause(bool paused) override { SetSuspended(paused); }
    // The listener's pause holds every source still too, whatever the application does.
    void SetListenerPaused(bool paused);
    bool listenerPaused() const { return listenerPaused_; }
    // Sources hold still: the application is in the background or the listener is paused.
    bool suspended() const { return appSuspended_ || listenerPaused_; }

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override;

    // A source that starts playing asks to be kept in time.
    void Track(AudioSource& source);

private:
    AudioClipRef Read(const std::string& name);

    std::unique_ptr<AudioDevice> device_;
    struct CachedClip {
        AudioClipRef kept;                        // short clips
        std::weak_ptr<const AudioClip> borrowed;  // long clips, while held elsewhere
        bool missing = false;                     // said once, then silent
    };
    std::unordered_map<std::string, CachedClip> clips_;
    std::vector<Ref<AudioSource>> playing_;
    float listenerVolume_ = 1;
    void Suspend(bool appSuspended, bool listenerPaused);

    bool appSuspended_ = false;
    bool listenerPaused_ = false;
};

}  // namespace engine
