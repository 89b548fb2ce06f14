#pragma once

#include <filesystem>

#include "platform/system/MemoryPreferenceStore.h"

namespace engine {

// Preferences in one JSON file, read when the store is opened and written whole by Save().
// A file that cannot be read as preferences is logged and kept aside under a new name (so a
// player's settings are never silently destroyed), and the store starts empty.
class FilePreferenceStore final : public MemoryPreferenceStore {
public:
    static constexpr const char* FileName = "prefs.json";

    // Usually Folders::PersistentDataPath().
    explicit FilePreferenceStore(std::filesystem::path folder);

    const std::filesystem::path& FilePath() const { return path_; }
    bool Save() override;

private:
    void Load();
    void KeepAside(const std::string& why);

    std::filesystem::path path_;
};

}  // namespace engine
