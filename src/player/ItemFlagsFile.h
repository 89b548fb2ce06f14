#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Json.h"

namespace Nilo {

// A small file of the persistent data folder that keeps one flag per catalogue item across runs,
// as one compact object: {"<item id>":{"<flag>":true},...}. The studio's shuffle flags and the
// closet's new flags both live in one.
class ItemFlagsFile {
public:
    enum class State {
        Missing,     // no such file
        Unreadable,  // there, but it cannot be read, or it is no JSON
        NotObject,   // JSON, but not an object: no flags in it
        Read,
    };
    struct Contents {
        State state = State::Missing;
        engine::JsonValue flags;  // the object, when Read
    };

    // The file as it stands; a file that cannot be read or parsed is logged, naming `what`.
    static Contents Load(const std::filesystem::path& path, std::string_view what);
    // The stored flag of an item: nothing when its entry or flag is absent or not true/false
    // (an explicit null among them).
    static std::optional<bool> Flag(const engine::JsonValue& flags, std::string_view id,
                                    std::string_view flag);
    // Writes the text whole or not at all; a failure is logged, naming `what`.
    static bool Save(const std::filesystem::path& path, std::string_view text, std::string_view what);
};

}  // namespace Nilo
