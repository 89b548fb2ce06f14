// The word-list loader (read the file, then per line: carriage returns out, trimmed, lower case,
// into the set) against the least any loader does: read the file and insert its lines as they
// are. The loader should stay within twice the plain read.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/system/Files.h"
#include "wordgames/LoadExtraWordsWorker.h"

namespace {

// 100,000 words of 3 to 9 letters with the mess a hand-kept list gathers: Windows line ends,
// padding, capitals, repeats and empty lines. Seeded, so every run reads the same file.
const std::filesystem::path& WordFile() {
    static const std::filesystem::path path = [] {
        auto file = std::filesystem::temp_directory_path() / "tambrel-bench-words.txt";
        std::ofstream out(file, std::ios::binary);
        std::uint64_t state = 12345;
        auto next = [&state] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<std::uint32_t>(state >> 33);
        };
        for (int i = 0; i < 100000; ++i) {
            std::string word;
            const int length = 3 + static_cast<int>(next() % 7);
            for (int k = 0; k < length; ++k) word.push_back(static_cast<char>('a' + next() % 26));
            switch (next() % 8) {
                case 0:
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                    break;
                case 1:
                    word = "  " + word + " ";
                    break;
                case 2:
                    word += "\r";
                    break;
                case 3:
                    out << "\n";
                    break;
                default:
                    break;
            }
            out << word << "\n";
        }
        return file;
    }();
    return path;
}

void BM_WordListLoader(benchmark::State& state) {
    const auto& file = WordFile();
    for (auto _ : state) {
        Nilo::LoadExtraWordsWorker::WordSet words;
        auto text = engine::Files::ReadAll(file);
        words.reserve(text->size() / 8);
        Nilo::LoadExtraWordsWorker::AddWords(*text, words);
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_WordListLoader)->Unit(benchmark::kMillisecond);

void BM_ReadAndInsertLines(benchmark::State& state) {
    const auto& file = WordFile();
    for (auto _ : state) {
        std::unordered_set<std::string> words;
        auto text = engine::Files::ReadAll(file);
        words.reserve(text->size() / 8);
        std::string_view rest = *text;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            words.emplace(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest.remove_prefix(end + 1);
        }
        benchmark::DoNotOptimize(words.size());
    }
}
BENCHMARK(BM_ReadAndInsertLines)->Unit(benchmark::kMillisecond);

}  // namespace
