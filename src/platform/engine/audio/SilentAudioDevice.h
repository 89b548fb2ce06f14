#pragma once

#include "platform/engine/audio/AudioDevice.h"

namespace engine {

// No sound and no SDL audio: clips are only measured, so sources keep time as they would with
// sound. The headless host and tests use it.
class SilentAudioDevice final : public AudioDevice {
public:
    std::optional<AudioClip> Load(const std::string& name, const std::filesystem::path& file) override;
    int Start(const AudioClip&, double, bool, float) override { return ++lastVoice_; }
    void Pause(int) override {}
    void Resume(int) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}
    void PlayOneShot(const AudioClip&, float) override {}
    void SetMasterVolume(float) override {}

private:
    int lastVoice_ = 0;
};

}  // namespace engine
