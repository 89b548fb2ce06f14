#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A sound read once from the assets folder ("<assets>/<name>.ogg" or ".wav").
class AudioClip {
public:
    std::string name;
    double length = 0;  // seconds
    // The audio device's own decoded form of the sound; null on the silent device.
    std::shared_ptr<void> samples;

    // The clip of this name from the current engine's audio module; null (logged once) when the
    // file is missing or unreadable, which plays as silence.
    static std::shared_ptr<const AudioClip> Load(std::string_view name);
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
