/*
 * Loads a clip by measuring its file, filling in only name and length; a file that cannot be
 * measured is logged and gives nullopt.
 */
#include "platform/engine/audio/SilentAudioDevice.h"

#include "platform/engine/audio/ClipFile.h"
#include "platform/system/Log.h"

namespace engine {

std::optional<AudioClip> SilentAudioDevice::Load(const std::string& name, const std::filesystem::path& file) {
    auto length = ClipFile::Length(file);
    if (!length) {
        Log::Warning("The sound " + file.string() + " is not a WAV or Ogg Vorbis file we can read");
        return std::nullopt;
    }
    AudioClip clip;
    clip.name = name;
    clip.length = *length;
    return clip;
}

}  // namespace engine
