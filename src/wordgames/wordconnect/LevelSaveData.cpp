/*
 * Keeps the progress of one level and carries it to and from JSON. A record starts either from a
 * level, with hint flags off and word cells hidden, or from saved data through LoadSave. LoadSave
 * is lenient: it skips or defaults what has the wrong type, and does not compare the result with a
 * level. That is the work of Misfit, so a loaded record should pass it before it is used with a
 * level's board.
 */
#include "wordgames/wordconnect/LevelSaveData.h"

#include <algorithm>

#include "platform/system/Json.h"
#include "wordgames/wordconnect/LevelData.h"

namespace WordConnect {

using engine::Json;
using Vesko::JSONNode;

namespace {

// The pointer refers into the given object and is null for a missing key or for a node that is no
// object.
const JSONNode* Member(const JSONNode& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The elements of an array member; nothing for a missing or mistyped one.
const JSONNode& Elements(const JSONNode& object, const char* key) {
    // Static because the function returns a reference, which must outlive the call.
    static const JSONNode none = JSONNode::array();
    const JSONNode* member = Member(object, key);
    return member && member->is_array() ? *member : none;
}

// Floats are cut toward zero, so 65.9 gives 65, and a value that is no number gives 0, which in
// the grid means NoCell.
int AsInt(const JSONNode& value) {
    if (value.is_number_integer() || value.is_number_unsigned()) return value.get<int>();
    if (value.is_number_float()) return static_cast<int>(value.get<double>());
    return 0;
}

}  // namespace

LevelSaveData::LevelSaveData(LevelData& level) {
    for (const WordData& word : level.Words())
        hintIndicesUsed.emplace_back(word.Word, HintFlags(word.Length(), false));
    // A negative size from the level file would turn into a huge unsigned count in assign, so it
    // is raised to 0.
    const int rows = std::max(level.BoardRows(), 0), cols = std::max(level.BoardCols(), 0);
    characterGrid.assign(rows, std::vector<char16_t>(cols, NoCell));
    for (const WordData& word : level.Words())
        for (int i = 0; i < word.Length(); ++i) {
            const int r = word.RowOf(i), c = word.ColOf(i);
            // The level has not been checked here, so letters that fall outside the board are
            // skipped instead of written.
            if (r >= 0 && r < rows && c >= 0 && c < cols) characterGrid[r][c] = Hidden;
        }
}

// Finding a word, counting an extra word or using a hint is a change; merely having seen the level
// is not.
bool LevelSaveData::HasChanged() const {
    if (!foundWords.empty() || extraWords > 0) return true;
    for (const auto& [word, flags] : hintIndicesUsed)
        if (std::find(flags.begin(), flags.end(), true) != flags.end()) return true;
    return false;
}

bool LevelSaveData::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

// The pointer lets the caller set flags in place. It goes stale when hintIndicesUsed grows or
// LoadSave rebuilds it.
LevelSaveData::HintFlags* LevelSaveData::Hints(const std::string& word) {
    for (auto& [key, flags] : hintIndicesUsed)
        if (key == word) return &flags;
    return nullptr;
}

JSONNode LevelSaveData::Save() const {
    JSONNode data = JSONNode::object();
    // The member comes into being with the first word, so a record without found words has no
    // "found_words" key. Elements reads that back as an empty list.
    for (const std::string& word : foundWords) data["found_words"].push_back(word);
    JSONNode hints = JSONNode::array();
    for (const auto& [word, flags] : hintIndicesUsed) {
        JSONNode values = JSONNode::array();
        for (bool flag : flags) values.push_back(flag);
        // A list of key and value objects keeps the order of the words.
        hints.push_back({{"key", word}, {"value", std::move(values)}});
    }
    data["hint_indices"] = std::move(hints);
    JSONNode grid = JSONNode::array();
    for (const auto& row : characterGrid) {
        JSONNode codes = JSONNode::array();
        // Cells are saved as numbers: a hidden cell as 32, no cell as 0, a revealed A as 65.
        for (char16_t c : row) codes.push_back(static_cast<int>(c));
        grid.push_back(std::move(codes));
    }
    data["character_grid"] = std::move(grid);
    data["extra_words"] = extraWords;
    data["level_seen"] = levelSeen;
    return data;
}

// Replaces the whole record. Data that is no object ends as an empty one with no extra words and
// not seen.
void LevelSaveData::LoadSave(const JSONNode& data) {
    foundWords.clear();
    for (const JSONNode& word : Elements(data, "found_words"))
        if (word.is_string()) foundWords.push_back(word.get<std::string>());
    hintIndicesUsed.clear();
    for (const JSONNode& entry : Elements(data, "hint_indices")) {
        if (!entry.is_object()) continue;
        HintFlags flags;
        for (const JSONNode& flag : Elements(entry, "value"))
            flags.push_back(flag.is_boolean() && flag.get<bool>());
        hintIndicesUsed.emplace_back(Json::GetString(entry, "key"), std::move(flags));
    }
    characterGrid.clear();
    for (const JSONNode& row : Elements(data, "character_grid")) {
        if (!row.is_array()) continue;
        std::vector<char16_t> cells;
        // A bad code likewise becomes 0 and keeps its column, leaving the row length intact for
        // Misfit to compare.
        for (const JSONNode& code : row) cells.push_back(static_cast<char16_t>(AsInt(code)));
        characterGrid.push_back(std::move(cells));
    }
    extraWords = data.is_object() ? Json::GetInt(data, "extra_words") : 0;
    levelSeen = data.is_object() && Json::GetBool(data, "level_seen");
}

std::optional<std::string> LevelSaveData::Misfit(LevelData& level) const {
    const int rows = level.BoardRows(), cols = level.BoardCols();
    // Both sizes are compared before any cell is read, because the loop at the end indexes the
    // stored grid by the level's rows and columns.
    if (static_cast<int>(characterGrid.size()) != rows) return "its grid has the wrong number of rows";
    for (const auto& row : characterGrid)
        if (static_cast<int>(row.size()) != cols) return "its grid has the wrong number of columns";
    // What each cell may hold: the letter of the words there, or no cell at all.
    std::vector<std::vector<char16_t>> expected(rows, std::vector<char16_t>(cols, NoCell));
    for (const WordData& word : level.Words()) {
        const HintFlags* flags = nullptr;
        for (const auto& [key, value] : hintIndicesUsed)
            if (key == word.Word) flags = &value;
        // The flags are matched by word and not by position, and there must be exactly one per
        // letter.
        if (!flags || static_cast<int>(flags->size()) != word.Length())
            return "its hints do not fit the word " + word.Word;
        for (int i = 0; i < word.Length(); ++i) {
            const int r = word.RowOf(i), c = word.ColOf(i);
            if (r >= 0 && r < rows && c >= 0 && c < cols)
                expected[r][c] = static_cast<unsigned char>(word.Word[i]);
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const char16_t stored = characterGrid[r][c];
            // A cell whose letter is A accepts 32 or 65 and refuses 0 or 66; a cell outside the
            // words accepts only 0.
            const bool fits =
                expected[r][c] == NoCell ? stored == NoCell : stored == Hidden || stored == expected[r][c];
            if (!fits)
                return "its grid disagrees with the level at row " + std::to_string(r) + ", column " +
                       std::to_string(c);
        }
    return std::nullopt;
}

}  // namespace WordConnect
