/*
 * Finds a song's content-record id by walking the short SongsToID table, and logs a miss.
 */
#include "app/Enums.h"

#include <string>

#include "platform/system/Log.h"

namespace Nilo::Enums {

std::string_view GetGuidFromSong(Songs song) {
    for (const auto& [member, id] : SongsToID)
        if (member == song) return id;
    engine::Log::Error("No song-record id for song " + std::to_string(static_cast<int>(song)));
    return {};
}

}  // namespace Nilo::Enums
