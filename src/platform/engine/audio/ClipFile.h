#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// What can be learnt of a sound file without decoding it.
class ClipFile {
public:
    // Length in seconds of a WAV (from its format and data chunks) or an Ogg Vorbis file (from
    // its sample rate and last granule position); nullopt for anything else or a broken file.
    static std::optional<double> Length(const std::filesystem::path& file);
};

}  // namespace engine
