// wordsearch_boardgen WORDS BLOCKLIST WORDNET_DIR OUT_DIR [SEED] [COUNT]: writes the word-search boards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "common/TextLines.h"
#include "wordsearchgen/BoardGenerator.h"

using tools::ListLines;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: wordsearch_boardgen WORDS BLOCKLIST WORDNET_DIR OUT_DIR [SEED] [COUNT]\n";
        return 2;
    }
    wordsearchgen::Options options;
    options.words = ListLines(argv[1]);
    if (options.words.empty()) {
        std::cerr << "no words in " << argv[1] << "\n";
        return 1;
    }
    // The block list must be filled before ReadWordNet runs, because blocked words are removed
    // there and Generate does not check them again.
    for (const auto& word : ListLines(argv[2])) options.blocked.insert(word);
    const std::unordered_set<std::string> words(options.words.begin(), options.words.end());
    options.themeWords = wordsearchgen::ReadWordNet(argv[3], words, options.blocked);
    if (options.themeWords.empty()) {
        std::cerr << "no WordNet nouns in " << argv[3] << "\n";
        return 1;
    }
    // Text that is not a number becomes 0 without a message, here and for the count. A count of 0
    // produces levels.txt alone.
    if (argc > 5) options.seed = std::strtoull(argv[5], nullptr, 10);
    if (argc > 6) options.boardCount = std::atoi(argv[6]);
    const std::filesystem::path out = argv[4];
    std::filesystem::create_directories(out);
    int written = 0;
    for (const auto& file : wordsearchgen::Generate(options)) {
        // Binary mode keeps line ends as they are, so the bytes are the same on each platform. The
        // temporary stream closes its file at the end of the statement.
        std::ofstream(out / file.name, std::ios::binary) << file.text;
        ++written;
    }
    std::cout << written << " files written to " << out << "\n";
    return 0;
}
