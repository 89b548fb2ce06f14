#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "wordgames/JSONNode.h"

namespace Vesko::WordSearch {

// A grid position: row 0 is the top row, column 0 the leftmost.
struct Cell {
    int row = 0;
    int col = 0;

    bool operator==(const Cell&) const = default;
    // (17 x 23 + row) x 23 + col, wrapping like a 32-bit integer.
    std::int32_t Hash() const;
};

// One word-search level: the letter grid, its words and where they lie, and what the player has
// found, revealed and found besides on it. The same JSON form is the level file and the board in
// progress in the save.
class Board {
public:
    struct WordPlacement {
        std::string word;
        Cell startingPosition;
        int verticalDirection = 0;    // rows per letter: -1, 0 or 1
        int horizontalDirection = 0;  // columns per letter: -1, 0 or 1

        int Length() const { return static_cast<int>(word.size()); }
        Cell CellAt(int i) const {
            return {startingPosition.row + i * verticalDirection,
                    startingPosition.col + i * horizontalDirection};
        }
        Cell EndCell() const { return CellAt(Length() - 1); }
    };

    struct HighlightData {
        HighlightData() = default;
        HighlightData(std::string word, engine::GameObject* obj) : Word(std::move(word)), Obj(obj) {}
        std::string Word;
        // The mark drawn over the cell; set while the board is on screen, never stored.
        engine::Ref<engine::GameObject> Obj;
    };

    int rows = 0;
    int cols = 0;
    std::vector<std::string> words;
    std::vector<std::vector<char>> boardCharacters;
    std::vector<WordPlacement> wordPlacements;
    int difficultyIndex = -1;
    // Kept in the order they came, so a board writes back the text it read.
    std::vector<std::string> foundWords;
    std::vector<std::pair<Cell, HighlightData>> highlightedLetters;
    std::vector<std::string> extraWords;
    std::string Category;

    JSONNode ToJson() const;
    // Fills this (freshly made) board from the node; absent keys read as empty.
    void FromJson(const JSONNode& node);
    // A board read from text or the save, checked: why it cannot be played, or nothing.
    std::optional<std::string> Problem() const;

    bool IsFound(const std::string& word) const;
    // Adds the word to the found set when it is not there yet.
    void AddFound(const std::string& word);
    HighlightData* FindHighlight(Cell cell);
    bool IsHighlighted(Cell cell) const;
    void SetHighlight(Cell cell, HighlightData data);
    // The first placement of the word, or null.
    const WordPlacement* FindPlacement(const std::string& word) const;
    bool OnGrid(Cell cell) const {
        return cell.row >= 0 && cell.row < rows && cell.col >= 0 && cell.col < cols;
    }
    char At(Cell cell) const { return boardCharacters[cell.row][cell.col]; }
    // The board's words not found yet, in list order.
    std::vector<std::string> UnfoundWords() const;
};

}  // namespace Vesko::WordSearch
