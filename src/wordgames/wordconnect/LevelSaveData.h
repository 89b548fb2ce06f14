#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "wordgames/JSONNode.h"

namespace WordConnect {

class LevelData;

// The progress of one level: what was found, which letters hints showed, which cells are
// revealed, and the extra words.
class LevelSaveData {
public:
    // Grid values besides a letter.
    static constexpr char16_t NoCell = 0;
    static constexpr char16_t Hidden = 32;

    using HintFlags = std::vector<bool>;

    std::vector<std::string> foundWords;
    // By word, in the order the words were added; one flag per letter.
    std::vector<std::pair<std::string, HintFlags>> hintIndicesUsed;
    std::vector<std::vector<char16_t>> characterGrid;
    int extraWords = 0;
    bool levelSeen = false;

    LevelSaveData() = default;
    // A fresh record: no hint used, every cell of every word hidden.
    explicit LevelSaveData(LevelData& level);
    // A record read from its saved "data".
    explicit LevelSaveData(const Vesko::JSONNode& data) { LoadSave(data); }

    bool HasChanged() const;
    bool IsFound(const std::string& word) const;
    HintFlags* Hints(const std::string& word);

    Vesko::JSONNode Save() const;
    void LoadSave(const Vesko::JSONNode& data);

    // Why the record cannot be the progress of this level (its board, its hint lists, or a
    // revealed letter that is not the level's), or nothing when it fits.
    std::optional<std::string> Misfit(LevelData& level) const;
};

// The level being played and its progress record.
struct ActiveLevel {
    std::shared_ptr<LevelData> levelData;
    std::shared_ptr<LevelSaveData> levelSaveData;
};

}  // namespace WordConnect
