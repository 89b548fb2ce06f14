#pragma once

#include <filesystem>
#include <optional>

#include "platform/system/StaticResets.h"

namespace engine {

// Where the game keeps its data, fixed once per run. The root is, in order: the folder given to
// Configure (the --data-dir option), $TAMBREL_DATA_DIR, $XDG_DATA_HOME/tambrel,
// $HOME/.local/share/tambrel.
class Folders {
public:
    // Creates both folders. A second call with a different root is logged and ignored: paths
    // handed out earlier must stay valid. False when the folders could not be created.
    static bool Configure(std::optional<std::filesystem::path> dataDir = std::nullopt);
    static bool IsConfigured();

    static std::filesystem::path DataRoot();
    // Preferences and, in older versions, the saves.
    static std::filesystem::path PersistentDataPath();  // <root>/persistent
    // The saves' current home.
    static std::filesystem::path AppFilesPath();  // <root>/files

    // For tests: forget the configured root.
    static void Reset();
    TAMBREL_STATICS_RESET(Reset);
};

}  // namespace engine
