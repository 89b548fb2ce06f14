/*
 * Resolves asset paths against a folder chosen anew at each call from two stored paths, the
 * environment and a fixed name, so a change takes effect with the next lookup.
 */
#include "platform/system/Assets.h"

#include <cstdlib>

namespace engine {
namespace {
// An empty path means "not set"; giving SetFolder an empty path therefore equals ClearFolder.
struct Folders {
    std::filesystem::path override, fallback;
};
Folders& State() {
    static Folders folders;
    return folders;
}
}  // namespace

void Assets::SetFolder(std::filesystem::path folder) {
    State().override = std::move(folder);
}
void Assets::ClearFolder() {
    State().override.clear();
}
void Assets::SetDefaultFolder(std::filesystem::path folder) {
    State().fallback = std::move(folder);
}

std::filesystem::path Assets::Folder() {
    if (!State().override.empty()) return State().override;
    if (const char* env = std::getenv("TAMBREL_ASSETS"); env && *env) return env;
    if (!State().fallback.empty()) return State().fallback;
    return "assets";
}

// Joins without checking that the file exists. An absolute argument replaces the folder, as the
// path operator defines.
std::filesystem::path Assets::Path(std::string_view relative) {
    return Folder() / std::filesystem::path(relative);
}

}  // namespace engine
