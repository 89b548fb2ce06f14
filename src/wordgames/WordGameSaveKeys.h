#pragma once

namespace Nilo {

// Section keys of the word games in the level-save text. The word-connect key is an authored
// setting of that game; its loader and the account merge expect this value.
struct WordGameSaveKeys {
    static constexpr const char* WordConnect = "save_data_grid";
    static constexpr const char* WordSearch = "wordsearch";
    static constexpr const char* DailyPhrase = "DailyProgress";
};

}  // namespace Nilo
