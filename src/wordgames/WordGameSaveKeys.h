#pragma once

namespace Nilo {

// Section keys of the word games in the level-save text: the one name each game writes and reads
// its section under, and the account merge reads.
struct WordGameSaveKeys {
    static constexpr const char* WordConnect = "save_data_grid";
    static constexpr const char* WordSearch = "wordsearch";
    static constexpr const char* DailyPhrase = "DailyProgress";
};

}  // namespace Nilo
