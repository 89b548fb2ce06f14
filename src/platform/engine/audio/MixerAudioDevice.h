#pragma once

#include <memory>
#include <unordered_map>

#include "platform/engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: every clip is decoded into memory once and plays on a mixer channel.
// A voice that starts part-way plays a view into the clip's samples, so pause, resume and seeking
// all land where the source's clock says.
class MixerAudioDevice final : public AudioDevice {
public:
    MixerAudioDevice();
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    // False when no sound device could be opened (logged); use the silent device then.
    bool ready() const { return ready_; }

    std::optional<AudioClip> Load(const std::string& name, const std::filesystem::path& file) override;
    int Start(const AudioClip& clip, double offset, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    struct Voice {
        int channel = -1;
        std::unique_ptr<Mix_Chunk> part;  // points into the clip's samples
        std::shared_ptr<void> samples;    // keeps them alive while the channel reads them
    };
    // The voice's channel, while that channel still plays this voice (it may have been reused).
    int ChannelOf(int voice) const;

    bool ready_ = false;
    int frequency_ = 44100, bytesPerFrame_ = 4;
    int lastVoice_ = 0;
    std::unordered_map<int, Voice> voices_;
};

}  // namespace engine
