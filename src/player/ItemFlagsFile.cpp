/*
 * Reads, queries and writes a JSON file of per-item flags. Load sorts the file into one of four
 * states and hands over the parsed object only for Read; Flag then looks into such an object
 * without relying on its shape, and Save takes text that is already serialised. Nothing is kept
 * between calls, so the caller holds the flags and decides what each state means.
 */
#include "player/ItemFlagsFile.h"

#include <system_error>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::Log;

ItemFlagsFile::Contents ItemFlagsFile::Load(const std::filesystem::path& path, std::string_view what) {
    Contents contents;
    std::error_code error;
    // With an error code exists() does not throw; a path it cannot examine also comes back as
    // Missing.
    if (!std::filesystem::exists(path, error)) return contents;
    const auto text = engine::Files::ReadAll(path);
    if (!text) {
        Log::Error(std::string(what) + ": " + path.string() + " could not be read");
        contents.state = State::Unreadable;
        return contents;
    }
    // An empty file reads as nothing, which is not an object either.
    const bool blank = text->find_first_not_of(" \t\r\n") == std::string::npos;
    engine::JsonParseResult parsed = engine::Json::Parse(blank ? std::string_view("null") : *text);
    if (!parsed.ok()) {
        Log::Error(std::string(what) + ": " + path.string() + " is not readable JSON (" + parsed.error + ")");
        contents.state = State::Unreadable;
        return contents;
    }
    if (!parsed.value.is_object()) {
        contents.state = State::NotObject;
        return contents;
    }
    contents.state = State::Read;
    contents.flags = std::move(parsed.value);
    return contents;
}

std::optional<bool> ItemFlagsFile::Flag(const engine::JsonValue& flags, std::string_view id,
                                        std::string_view flag) {
    // Each level is tested before the next lookup: {"a":5} has no flags for "a", and {"a":{"f":1}}
    // gives nothing for "f".
    if (!flags.is_object()) return std::nullopt;
    auto entry = flags.find(id);
    if (entry == flags.end() || !entry->is_object()) return std::nullopt;
    auto value = entry->find(flag);
    if (value == entry->end() || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

bool ItemFlagsFile::Save(const std::filesystem::path& path, std::string_view text, std::string_view what) {
    // Whole or not at all: a write cut short must not leave a file that no start can read.
    if (engine::Files::WriteAtomic(path, text)) return true;
    Log::Error(std::string(what) + ": the flags could not be written to " + path.string());
    return false;
}

}  // namespace Nilo
