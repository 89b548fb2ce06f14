// wordconnect_levelgen WORDS BLOCKLIST OUT_DIR [SEED] [COUNT]: writes the word-connect level set.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "common/TextLines.h"
#include "levelgen/LevelGenerator.h"

using tools::ListLines;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: wordconnect_levelgen WORDS BLOCKLIST OUT_DIR [SEED] [COUNT]\n";
        return 2;
    }
    levelgen::Options options;
    options.words = ListLines(argv[1]);
    if (options.words.empty()) {
        std::cerr << "no words in " << argv[1] << "\n";
        return 1;
    }
    for (const auto& word : ListLines(argv[2])) options.blocked.insert(word);
    if (argc > 4) options.seed = std::strtoull(argv[4], nullptr, 10);
    if (argc > 5) options.levelCount = std::atoi(argv[5]);
    const std::filesystem::path out = argv[3];
    std::filesystem::create_directories(out);
    int written = 0;
    for (const auto& file : levelgen::Generate(options)) {
        std::ofstream(out / file.name, std::ios::binary) << file.text;
        ++written;
    }
    std::cout << written << " files written to " << out << "\n";
    return 0;
}
