// The local dictionary: its first answer (which reads the data file) and a later one, against a
// plain read of the same file. The first answer should stay within twice the read, a later one
// under a hundredth of it.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/services/LocalDictionary.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"

namespace {

using engine::services::LocalDictionary;

std::string Url(const char* word) {
    return std::string(LocalDictionary::Host) + std::string(LocalDictionary::EntriesPath) + word;
}

const std::filesystem::path& DataFile() {
    static const auto path = engine::Assets::Path("wordgames/dictionary/entries.tsv");
    return path;
}

void BM_DictionaryFileRead(benchmark::State& state) {
    for (auto _ : state) {
        auto text = engine::Files::ReadAll(DataFile());
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_DictionaryFileRead)->Unit(benchmark::kMillisecond);

void BM_DictionaryFirstAnswer(benchmark::State& state) {
    for (auto _ : state) {
        LocalDictionary dictionary(DataFile());
        auto answer = dictionary.Answer(Url("garden"));
        benchmark::DoNotOptimize(answer);
        if (answer.status != 200) state.SkipWithError("no entry for garden");
    }
}
BENCHMARK(BM_DictionaryFirstAnswer)->Unit(benchmark::kMillisecond);

void BM_DictionaryLaterAnswer(benchmark::State& state) {
    LocalDictionary dictionary(DataFile());
    dictionary.Answer(Url("garden"));
    const char* words[] = {"cats", "was", "tea", "flower", "unknownword"};
    int i = 0;
    for (auto _ : state) {
        auto answer = dictionary.Answer(Url(words[i++ % 5]));
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_DictionaryLaterAnswer)->Unit(benchmark::kMicrosecond);

}  // namespace
