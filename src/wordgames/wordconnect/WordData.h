#pragma once

#include <string>
#include <vector>

namespace WordConnect {

// One crossword word of a level, with where it sits on the board.
struct WordData {
    std::string Word;
    bool AwardCoins = false;
    bool IsVerticalOnBoard = false;
    int BoardRowStartIndex = 0;
    int BoardColStartIndex = 0;
    int BoardRowEndIndex = 0;
    int BoardColEndIndex = 0;
    std::vector<int> CoinIndices;

    // Letters are single characters; the content is plain letters.
    int Length() const { return static_cast<int>(Word.size()); }
    int RowOf(int letter) const { return BoardRowStartIndex + (IsVerticalOnBoard ? letter : 0); }
    int ColOf(int letter) const { return BoardColStartIndex + (IsVerticalOnBoard ? 0 : letter); }
    bool Covers(int row, int col) const {
        return BoardRowStartIndex <= row && row <= BoardRowEndIndex && BoardColStartIndex <= col &&
               col <= BoardColEndIndex;
    }
};

}  // namespace WordConnect
