#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace levelgen {

// Writes the word-connect level set: level files level_NNNN.json and the list levels.txt. The
// same word list, block list, seed and count always give the same bytes. Level 1 is the
// hand-written tutorial level and is only named in the list.
struct Options {
    std::vector<std::string> words;           // the word list, one lower-case word each
    std::unordered_set<std::string> blocked;  // never a level word
    // The words the game's dictionary explains; when given, a level holds only these, so every
    // word a player finds can be looked up.
    std::unordered_set<std::string> defined;
    std::uint64_t seed = 20261227;
    int levelCount = 240;
};

struct File {
    std::string name;
    std::string text;
};

// The words that have an entry in the local dictionary's data (its text; see LocalDictionary).
std::unordered_set<std::string> DictionaryWords(std::string_view dictionaryData);

// The files of levels 2..levelCount, then levels.txt.
std::vector<File> Generate(const Options& options);

// Wheel letters of a level by its number: 3 at first, 7 at the end.
int LetterCount(int level);
// How many words a level aims for by its number: 3 at first, 8 at most.
int TargetWords(int level);

std::string LevelFileName(int level);
// A key that changes whenever the level's letters or words change.
std::string LevelId(const std::string& letters, const std::string& wordsKey);

}  // namespace levelgen
