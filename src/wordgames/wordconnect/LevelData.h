#pragma once

#include <optional>
#include <string>
#include <vector>

#include "wordgames/wordconnect/WordData.h"

namespace WordConnect {

// One level file: the wheel letters and the crossword, parsed on first use and only once.
class LevelData {
public:
    std::string levelFileContents;
    bool isLoaded = false;
    // 1-based: the file's place in the level list + 1.
    int GameLevelNumber = 0;

    LevelData() = default;
    explicit LevelData(std::string text) : levelFileContents(std::move(text)) {}

    const std::string& Id();
    const std::string& Letters();
    // Shortest first; words of one length in ordinal text order.
    const std::vector<WordData>& Words();
    int BoardRows();
    int BoardCols();

    // The first word (in word order) equal to the text ignoring case; null when none is.
    const WordData* GetLevelWordData(const std::string& word);
    // The first word of that orientation whose span holds the cell.
    const WordData* GetLevelWordData(bool isVertical, int row, int col);
    // The first word of either orientation whose span holds the cell, and the letter's place in
    // it (0 when no word holds it).
    const WordData* GetLevelWordData(int row, int col, int& letterIndex);

    // What makes the level unplayable, or nothing: text that is no JSON object, an empty board, a
    // wheel of fewer than 3 or more than 7 letters, no words, an empty or repeated word, a word
    // off the board, or crossing words that disagree on a letter.
    std::optional<std::string> Problem();

    static bool WordOrder(const WordData& a, const WordData& b);

private:
    void Load();
    void ParseLevelFile();

    std::string id;
    std::string letters;
    std::vector<WordData> words;
    int boardRows = 0;
    int boardCols = 0;
    bool isJsonObject = false;
};

}  // namespace WordConnect
