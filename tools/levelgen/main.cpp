// wordconnect_levelgen WORDS BLOCKLIST DICTIONARY OUT_DIR [SEED] [COUNT]: writes the word-connect level
// set from the words of WORDS that DICTIONARY (the local dictionary's data) explains.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/TextLines.h"
#include "levelgen/LevelGenerator.h"

using tools::ListLines;

int main(int argc, char** argv) {
    // Exit code 2 stands for wrong usage, 1 for an input without usable entries.
    if (argc < 5) {
        std::cerr << "usage: wordconnect_levelgen WORDS BLOCKLIST DICTIONARY OUT_DIR [SEED] [COUNT]\n";
        return 2;
    }
    levelgen::Options options;
    options.words = ListLines(argv[1]);
    if (options.words.empty()) {
        std::cerr << "no words in " << argv[1] << "\n";
        return 1;
    }
    for (const auto& word : ListLines(argv[2])) options.blocked.insert(word);
    std::ifstream dictionary(argv[3], std::ios::binary);
    std::stringstream data;
    data << dictionary.rdbuf();
    options.defined = levelgen::DictionaryWords(data.str());
    // Generate takes an empty set to mean that no dictionary was given and would then admit
    // undefined words, so this has to stop the run.
    if (options.defined.empty()) {
        std::cerr << "no dictionary entries in " << argv[3] << "\n";
        return 1;
    }
    // Without these arguments the defaults in Options stand.
    if (argc > 5) options.seed = std::strtoull(argv[5], nullptr, 10);
    if (argc > 6) options.levelCount = std::atoi(argv[6]);
    const std::filesystem::path out = argv[4];
    std::filesystem::create_directories(out);
    int written = 0;
    for (const auto& file : levelgen::Generate(options)) {
        // Binary mode keeps the line ends as they are, so the bytes match on each platform. The
        // temporary stream closes before the next file.
        std::ofstream(out / file.name, std::ios::binary) << file.text;
        ++written;
    }
    std::cout << written << " files written to " << out << "\n";
    return 0;
}
