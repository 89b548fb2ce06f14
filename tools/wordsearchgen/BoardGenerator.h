#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace wordsearchgen {

// A theme of boards: its title, shown over the board, and the WordNet lexicographer file whose
// nouns (by their most common sense) fill its boards.
struct Theme {
    std::string title;
    std::string lexicographerFile;
};

// The themes, in the order the boards take them.
const std::vector<Theme>& Themes();

// Writes the word-search boards: board_NNNN.json and the list levels.txt. The same word list,
// block list, WordNet files and seed always give the same bytes.
struct Options {
    std::vector<std::string> words;           // the shared word list, lower case
    std::unordered_set<std::string> blocked;  // never a board word
    // Theme word lists by lexicographer file name ("noun.animal"), from ReadWordNet.
    std::map<std::string, std::vector<std::string>> themeWords;
    std::uint64_t seed = 20261228;
    int boardCount = 200;
};

struct File {
    std::string name;
    std::string text;
};

// The nouns of the WordNet folder (index.noun, data.noun) by the lexicographer file of their most
// common sense, kept only when that sense is seen in WordNet's tagged texts (a common word),
// alphabetic, in the word list and not blocked.
std::map<std::string, std::vector<std::string>> ReadWordNet(const std::filesystem::path& folder,
                                                            const std::unordered_set<std::string>& words,
                                                            const std::unordered_set<std::string>& blocked);

// The board files in level order, then levels.txt.
std::vector<File> Generate(const Options& options);

// The size step of a level (1-based): 0 for 5 x 5 up to 5 for 10 x 10.
int SizeStep(int level);
std::string BoardFileName(int level);

}  // namespace wordsearchgen
