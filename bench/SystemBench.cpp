/*
 * Times packing and unpacking one save-like JSON text through gzip and Base64. Both benchmarks
 * share a text built once on first use. The encode run packs it on every pass, while the decode
 * run packs it once before its loop, so only unpacking is timed. Both count throughput in bytes of
 * plain JSON, so their rates compare directly.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/system/Codec.h"
#include "platform/system/Json.h"
#include "platform/system/RandomGenerator.h"

namespace {

// About 20 KB of save-like JSON: the size of a player record sent to the cloud mirror.
std::string SaveLikeJson() {
    engine::JsonValue save = engine::JsonValue::object();
    engine::JsonValue items = engine::JsonValue::array();
    engine::RandomGenerator random(7);
    // The size test serialises the whole array again on each turn, which is slow but stays outside
    // the timed loops. The text ends a little over 19,500 bytes, as the last item and the outer
    // object come on top.
    for (int i = 0; items.dump().size() < 19'500; ++i)
        items.push_back({{"id", "item_" + std::to_string(random.Range(0, 100000))},
                         {"count", random.Range(0, 500)},
                         {"owned", random.Range(0, 2) == 1},
                         {"price", random.Range(0.0f, 250.0f)},
                         {"boughtAt", "2026-12-" + std::to_string(random.Range(10, 29)) +
                                          "T14:" + std::to_string(random.Range(10, 60)) + ":54.0000000Z"}});
    save["version"] = 3;
    save["items"] = std::move(items);
    return engine::Json::Dump(save);
}

const std::string& Json20K() {
    static const std::string text = SaveLikeJson();
    return text;
}

void BM_GzipBase64Encode(benchmark::State& state) {
    const std::string& text = Json20K();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Codec::Base64Encode(engine::Codec::GzipCompress(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["json_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_GzipBase64Encode);

void BM_GzipBase64Decode(benchmark::State& state) {
    const std::string& text = Json20K();
    const std::string packed = engine::Codec::Base64Encode(engine::Codec::GzipCompress(text));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::Codec::GzipDecompress(*engine::Codec::Base64Decode(packed)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    // Base64 text length, so it includes the third that Base64 adds to the gzip bytes.
    state.counters["packed_bytes"] = static_cast<double>(packed.size());
}
BENCHMARK(BM_GzipBase64Decode);

}  // namespace
