#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/audio/AudioClip.h"

namespace engine {

// Where sound goes: SDL2_mixer in the window host, nothing at all in the headless one. Sources
// keep their own clock, so a device only has to make the sound; voice 0 means "none".
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Nullopt (logged) when the file cannot be read.
    virtual std::optional<AudioClip> Load(const std::string& name, const std::filesystem::path& file) = 0;
    // Starts `clip` `offset` seconds in; a looping voice from the start repeats on its own.
    virtual int Start(const AudioClip& clip, double offset, bool loop, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // Fire and forget, mixed over whatever plays.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
