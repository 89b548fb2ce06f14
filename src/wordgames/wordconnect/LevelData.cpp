/*
 * Turns the JSON text of one level into a sorted word list, a board size and wheel letters, and
 * answers questions about them. The public getters and Problem go through Load, so the first of
 * them to be called parses the text and the later ones read the stored fields. Text that is no
 * JSON object leaves the fields at their defaults, so callers see empty lists and zeros, and
 * Problem is the place that tells why. The lookups return pointers into the word list, which last
 * only as long as that list does.
 */
#include "wordgames/wordconnect/LevelData.h"

#include <algorithm>
#include <set>

#include "platform/system/Json.h"
#include "platform/system/Strings.h"

namespace WordConnect {

using engine::Json;
using engine::JsonValue;

// Length decides first and text breaks ties, so "TEA" comes before "EATS", and "ATE" before "TEA".
bool LevelData::WordOrder(const WordData& a, const WordData& b) {
    if (a.Word.size() != b.Word.size()) return a.Word.size() < b.Word.size();
    return a.Word < b.Word;
}

void LevelData::Load() {
    if (!isLoaded) ParseLevelFile();
}

void LevelData::ParseLevelFile() {
    // Set before parsing, so text that fails to parse is not tried again on each getter call.
    isLoaded = true;
    auto parsed = Json::Parse(levelFileContents);
    const JsonValue& root = parsed.value;
    isJsonObject = parsed.ok() && root.is_object();
    if (!isJsonObject) return;
    id = Json::GetString(root, "id");
    letters = Json::GetString(root, "letters");
    words.clear();
    if (auto list = root.find("words"); list != root.end() && list->is_array()) {
        for (const JsonValue& entry : *list) {
            // An entry that is no object is dropped without failing the rest of the level.
            if (!entry.is_object()) continue;
            WordData word;
            word.Word = Json::GetString(entry, "word");
            word.AwardCoins = Json::GetBool(entry, "awardCoins");
            word.IsVerticalOnBoard = Json::GetBool(entry, "vertical");
            word.BoardRowStartIndex = Json::GetInt(entry, "rowIndex");
            word.BoardColStartIndex = Json::GetInt(entry, "colIndex");
            // The end indices are inclusive, and only the axis the word runs along moves. A
            // horizontal word of length 3 at row 2, column 1 has last = 2 and ends at row 2,
            // column 3.
            const int last = word.Length() - 1;
            word.BoardRowEndIndex = word.BoardRowStartIndex + (word.IsVerticalOnBoard ? last : 0);
            word.BoardColEndIndex = word.BoardColStartIndex + (word.IsVerticalOnBoard ? 0 : last);
            if (auto coins = entry.find("coinIndices"); coins != entry.end() && coins->is_array())
                for (const JsonValue& coin : *coins)
                    if (coin.is_number_integer()) word.CoinIndices.push_back(coin.get<int>());
            words.push_back(std::move(word));
        }
    }
    // The lookups below return the first match, so this order also decides which word wins when
    // two cover one cell.
    std::stable_sort(words.begin(), words.end(), &WordOrder);
    boardRows = Json::GetInt(root, "rowCount");
    boardCols = Json::GetInt(root, "colCount");
}

const std::string& LevelData::Id() {
    Load();
    return id;
}
const std::string& LevelData::Letters() {
    Load();
    return letters;
}
const std::vector<WordData>& LevelData::Words() {
    Load();
    return words;
}
int LevelData::BoardRows() {
    Load();
    return boardRows;
}
int LevelData::BoardCols() {
    Load();
    return boardCols;
}

const WordData* LevelData::GetLevelWordData(const std::string& word) {
    // Lowered once here; each candidate is lowered inside the loop.
    const std::string wanted = engine::Strings::ToLower(word);
    for (const WordData& candidate : Words())
        if (engine::Strings::ToLower(candidate.Word) == wanted) return &candidate;
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(bool isVertical, int row, int col) {
    for (const WordData& candidate : Words())
        if (candidate.IsVerticalOnBoard == isVertical && candidate.Covers(row, col)) return &candidate;
    return nullptr;
}

const WordData* LevelData::GetLevelWordData(int row, int col, int& letterIndex) {
    letterIndex = 0;
    for (const WordData& candidate : Words()) {
        if (!candidate.Covers(row, col)) continue;
        // Distance from the word's start along its own axis: a vertical word starting at row 2,
        // asked for row 4, gives index 2.
        letterIndex = candidate.IsVerticalOnBoard ? row - candidate.BoardRowStartIndex
                                                  : col - candidate.BoardColStartIndex;
        return &candidate;
    }
    return nullptr;
}

std::optional<std::string> LevelData::Problem() {
    Load();
    if (!isJsonObject) return "it is not a JSON object";
    // Must come before the grid below, whose dimensions are taken from these two numbers.
    if (boardRows <= 0 || boardCols <= 0)
        return "its board has " + std::to_string(boardRows) + " x " + std::to_string(boardCols) + " cells";
    const auto wheel = engine::Strings::CodePointCount(letters);
    if (wheel < 3 || wheel > 7) return "its wheel has " + std::to_string(wheel) + " letters";
    if (words.empty()) return "it has no words";
    std::set<std::string> seen;
    std::vector<std::vector<char>> grid(boardRows, std::vector<char>(boardCols, 0));
    for (const WordData& word : words) {
        if (word.Word.empty()) return "it has an empty word";
        if (!seen.insert(word.Word).second) return "the word " + word.Word + " appears twice";
        // Checked before the letters are written, because the loop below indexes the grid without
        // a test of its own.
        if (word.BoardRowStartIndex < 0 || word.BoardColStartIndex < 0 ||
            word.BoardRowEndIndex >= boardRows || word.BoardColEndIndex >= boardCols)
            return "the word " + word.Word + " leaves the board";
        for (int i = 0; i < word.Length(); ++i) {
            char& cell = grid[word.RowOf(i)][word.ColOf(i)];
            // Zero marks a cell no word has reached yet. If "TEA" has put E in a cell, a later
            // word needing A there fails, and it is that later word the message names.
            if (cell != 0 && cell != word.Word[i])
                return "the word " + word.Word + " disagrees with a crossing word at row " +
                       std::to_string(word.RowOf(i)) + ", column " + std::to_string(word.ColOf(i));
            cell = word.Word[i];
        }
    }
    return std::nullopt;
}

}  // namespace WordConnect
