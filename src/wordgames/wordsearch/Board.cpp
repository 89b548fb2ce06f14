/*
 * Holds one word-search level in memory and moves it to and from JSON. FromJson accepts loosely
 * formed input without judging it, and Problem then walks the result and names the first rule it
 * breaks, so a board that was read should pass Problem before its letters are indexed through At.
 * Found words and revealed letters are plain vectors searched from the front, which keeps their
 * order for ToJson. AddFound and SetHighlight are what keep those two lists free of duplicates.
 */
#include "wordgames/wordsearch/Board.h"

#include <algorithm>

#include "platform/system/Json.h"

namespace Vesko::WordSearch {

using engine::Json;

// The sums run in unsigned arithmetic because overflow there wraps, while signed overflow would be
// undefined. Row and column are weighted differently, so swapping them matters: {1, 2} gives 392 x
// 23 + 2 = 9018, and {2, 1} gives 393 x 23 + 1 = 9040.
std::int32_t Cell::Hash() const {
    std::uint32_t hash = 17;
    hash = hash * 23u + static_cast<std::uint32_t>(row);
    hash = hash * 23u + static_cast<std::uint32_t>(col);
    return static_cast<std::int32_t>(hash);
}

namespace {

// A missing key, a value of another type and a node that is no object all give the same empty
// array, so the loops in FromJson simply run zero times. It is static because the function returns
// a reference.
const JSONNode& Array(const JSONNode& node, const char* key) {
    static const JSONNode empty = JSONNode::array();
    if (!node.is_object()) return empty;
    auto it = node.find(key);
    return it != node.end() && it->is_array() ? *it : empty;
}

// Null becomes empty text, and other non-string values are written out as JSON, so the number 7 in
// a word list or a grid cell reads as "7".
std::string Text(const JSONNode& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

}  // namespace

// Words and foundWords are created by their first push_back, so an empty list leaves its key out,
// whereas the other lists are written even when empty. FromJson reads both forms alike.
JSONNode Board::ToJson() const {
    JSONNode root = JSONNode::object();
    root["category"] = Category;
    root["rows"] = rows;
    root["cols"] = cols;
    for (const std::string& word : words) root["words"].push_back(word);
    JSONNode grid = JSONNode::array();
    for (const auto& row : boardCharacters) {
        JSONNode line = JSONNode::array();
        // A zero character is written as an empty string, which FromJson turns back into a zero
        // character.
        for (char c : row) line.push_back(c ? std::string(1, c) : std::string());
        grid.push_back(std::move(line));
    }
    root["boardCharacters"] = std::move(grid);
    JSONNode highlights = JSONNode::array();
    for (const auto& [cell, data] : highlightedLetters)
        highlights.push_back({{"row", cell.row}, {"col", cell.col}, {"word", data.Word}});
    root["highlights"] = std::move(highlights);
    JSONNode extra = JSONNode::array();
    for (const std::string& word : extraWords) extra.push_back(word);
    root["extraWords"] = std::move(extra);
    JSONNode placements = JSONNode::array();
    for (const WordPlacement& p : wordPlacements)
        placements.push_back({{"word", p.word},
                              {"row", p.startingPosition.row},
                              {"col", p.startingPosition.col},
                              {"h", p.horizontalDirection},
                              {"v", p.verticalDirection}});
    root["wordPlacements"] = std::move(placements);
    // -1 means no index was set, and FromJson restores it when the key is absent.
    if (difficultyIndex != -1) root["difficultyIndex"] = difficultyIndex;
    for (const std::string& word : foundWords) root["foundWords"].push_back(word);
    return root;
}

// Nothing is validated here: rows and cols come from their own keys and may disagree with the
// letters read. Highlights get a null Obj, since marks exist only on screen.
void Board::FromJson(const JSONNode& node) {
    static const JSONNode none = JSONNode::object();
    const JSONNode& data = node.is_object() ? node : none;
    Category = Json::GetString(data, "category");
    rows = Json::GetInt(data, "rows");
    cols = Json::GetInt(data, "cols");
    words.clear();
    boardCharacters.clear();
    wordPlacements.clear();
    difficultyIndex = data.contains("difficultyIndex") ? Json::GetInt(data, "difficultyIndex", -1) : -1;
    foundWords.clear();
    highlightedLetters.clear();
    extraWords.clear();
    for (const JSONNode& entry : Array(data, "highlights")) {
        if (!entry.is_object()) continue;
        const Cell cell{Json::GetInt(entry, "row"), Json::GetInt(entry, "col")};
        // A cell named twice keeps its first entry.
        if (!IsHighlighted(cell))
            highlightedLetters.emplace_back(cell, HighlightData(Json::GetString(entry, "word"), nullptr));
    }
    for (const JSONNode& word : Array(data, "extraWords")) extraWords.push_back(Text(word));
    for (const JSONNode& word : Array(data, "words")) words.push_back(Text(word));
    for (const JSONNode& line : Array(data, "boardCharacters")) {
        auto& row = boardCharacters.emplace_back();
        // The row has already been added, so a malformed line stays as an empty row. The later
        // rows keep their numbers and Problem can name the bad one.
        if (!line.is_array()) continue;
        for (const JSONNode& cell : line) {
            const std::string text = Text(cell);
            // An empty cell has no letter; the check after reading refuses it.
            row.push_back(text.empty() ? '\0' : text[0]);
        }
    }
    for (const JSONNode& entry : Array(data, "wordPlacements")) {
        if (!entry.is_object()) continue;
        WordPlacement& p = wordPlacements.emplace_back();
        p.word = Json::GetString(entry, "word");
        p.startingPosition = {Json::GetInt(entry, "row"), Json::GetInt(entry, "col")};
        p.horizontalDirection = Json::GetInt(entry, "h");
        p.verticalDirection = Json::GetInt(entry, "v");
    }
    // Going through AddFound drops repeated entries.
    for (const JSONNode& word : Array(data, "foundWords")) AddFound(Text(word));
}

// The order of the checks matters. Row count and row lengths are confirmed before the placements
// are followed, because At indexes the letters without a bounds check.
std::optional<std::string> Board::Problem() const {
    if (rows <= 0 || cols <= 0) return "it has no grid";
    if (rows > 64 || cols > 64) return "its grid is too large";
    if (static_cast<int>(boardCharacters.size()) != rows)
        return "it does not have " + std::to_string(rows) + " rows";
    for (int r = 0; r < rows; ++r) {
        if (static_cast<int>(boardCharacters[r].size()) != cols)
            return "row " + std::to_string(r) + " does not have " + std::to_string(cols) + " letters";
        // This catches zero, control characters and the space. The unsigned cast keeps bytes above
        // 127 from counting as negative and being refused.
        for (char c : boardCharacters[r])
            if (static_cast<unsigned char>(c) <= ' ')
                return "row " + std::to_string(r) + " has an empty cell";
    }
    if (words.empty()) return "it has no words";
    for (const WordPlacement& p : wordPlacements) {
        if (p.word.empty()) return "a placement has no word";
        // Both directions may be zero only for a one-letter word, since a longer one would read
        // the same cell for every letter.
        if (p.horizontalDirection < -1 || p.horizontalDirection > 1 || p.verticalDirection < -1 ||
            p.verticalDirection > 1 ||
            (p.horizontalDirection == 0 && p.verticalDirection == 0 && p.Length() > 1))
            return "the placement of " + p.word + " has no straight direction";
        for (int i = 0; i < p.Length(); ++i) {
            const Cell cell = p.CellAt(i);
            if (!OnGrid(cell)) return "the placement of " + p.word + " runs off the grid";
            if (At(cell) != p.word[i]) return "the placement of " + p.word + " does not spell it";
        }
    }
    for (const std::string& word : words)
        if (!FindPlacement(word)) return "the word " + word + " has no placement";
    for (const std::string& word : foundWords)
        if (std::find(words.begin(), words.end(), word) == words.end())
            return "found word " + word + " is not on it";
    for (const auto& [cell, data] : highlightedLetters)
        if (!OnGrid(cell)) return "a revealed letter lies off the grid";
    return std::nullopt;
}

bool Board::IsFound(const std::string& word) const {
    return std::find(foundWords.begin(), foundWords.end(), word) != foundWords.end();
}

void Board::AddFound(const std::string& word) {
    if (!IsFound(word)) foundWords.push_back(word);
}

// The pointer leads into the vector, so adding another highlight may invalidate it.
Board::HighlightData* Board::FindHighlight(Cell cell) {
    for (auto& [at, data] : highlightedLetters)
        if (at == cell) return &data;
    return nullptr;
}

bool Board::IsHighlighted(Cell cell) const {
    return std::any_of(highlightedLetters.begin(), highlightedLetters.end(),
                       [&](const auto& entry) { return entry.first == cell; });
}

// Replacing in place keeps one entry per cell and leaves the entry's position in the saved order
// unchanged.
void Board::SetHighlight(Cell cell, HighlightData data) {
    if (HighlightData* existing = FindHighlight(cell)) {
        *existing = std::move(data);
        return;
    }
    highlightedLetters.emplace_back(cell, std::move(data));
}

const Board::WordPlacement* Board::FindPlacement(const std::string& word) const {
    for (const WordPlacement& p : wordPlacements)
        if (p.word == word) return &p;
    return nullptr;
}

// Returns copies, so a caller may mark words found while still using the list.
std::vector<std::string> Board::UnfoundWords() const {
    std::vector<std::string> unfound;
    for (const std::string& word : words)
        if (!IsFound(word)) unfound.push_back(word);
    return unfound;
}

}  // namespace Vesko::WordSearch
