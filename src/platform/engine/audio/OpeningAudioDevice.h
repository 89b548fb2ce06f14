#pragma once

#include <functional>
#include <future>
#include <memory>

#include "platform/engine/audio/AudioDevice.h"

namespace engine {

// A sound device that opens on a thread of its own, so the frames run while it opens (a sound
// card takes a tenth of a second or so, a machine without one as long to say so). The first
// clip read waits for the opening, which by then has long ended; without a device the game plays
// silently.
class OpeningAudioDevice final : public AudioDevice {
public:
    // `open` runs on the thread: the opened device, or null when there is none.
    explicit OpeningAudioDevice(std::function<std::unique_ptr<AudioDevice>()> open);
    ~OpeningAudioDevice() override;
    OpeningAudioDevice(const OpeningAudioDevice&) = delete;
    OpeningAudioDevice& operator=(const OpeningAudioDevice&) = delete;

    // The opening has ended, with a device or without.
    bool opened() const;

    std::optional<AudioClip> Load(const std::string& name, const std::filesystem::path& file) override;
    int Start(const AudioClip& clip, double offset, bool loop, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    void PlayOneShot(const AudioClip& clip, float volume) override;
    // Kept for the device until it is there; never waits.
    void SetMasterVolume(float volume) override;

private:
    AudioDevice& Device();

    std::future<std::unique_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioDevice> device_;
    float masterVolume_ = 1;
};

}  // namespace engine
