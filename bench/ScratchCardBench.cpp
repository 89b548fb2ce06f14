#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/system/Log.h"

using namespace engine;

namespace {

// One scratch stroke corner to corner across a 300x300 card of 64x64 cells with a brush of radius
// 24 (the erase and the erased share read after it), against its floor: marking the same cells
// in a plain array by their indices. The two take turns in every iteration, each on a fresh card
// or array, so the ratio holds while the machine is busy. Arguments: the card's cells a side.
void BM_ScratchStroke(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* canvas = RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    auto* rt = RectTransform::Create("Card", canvas->gameObject());
    rt->SetSizeDelta({300, 300});
    auto* card = rt->gameObject()->AddComponent<ScratchCard>();
    const int side = static_cast<int>(state.range(0));
    card->SetGrid(side, side);
    card->SetBrushRadius(24);
    card->SetInputEnabled(false);
    host.Step();
    const Vec2 from{-150, -150}, to{150, 150};

    // The cells the stroke rubs, for the plain array to mark.
    card->Stroke(from, to);
    std::vector<int> rubbed;
    for (int w = 0; w < side; ++w)
        for (int c = 0; c < side; ++c)
            if (card->IsRubbed(c, w)) rubbed.push_back(w * side + c);
    std::vector<std::uint8_t> plain(static_cast<std::size_t>(side * side), 0);

    using Clock = std::chrono::steady_clock;
    Clock::duration stroke{}, floor{};
    float share = 0;
    for (auto _ : state) {
        card->Reset();
        std::fill(plain.begin(), plain.end(), std::uint8_t{0});
        const auto t0 = Clock::now();
        card->Stroke(from, to);
        share = card->progress();
        benchmark::DoNotOptimize(share);
        const auto t1 = Clock::now();
        for (int i : rubbed) plain[static_cast<std::size_t>(i)] = 1;
        benchmark::DoNotOptimize(plain.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        stroke += t1 - t0;
        floor += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["plainUs"] = micros(floor);
    state.counters["vsPlain"] = micros(stroke) / micros(floor);
    state.counters["cells"] = static_cast<double>(rubbed.size());
    state.counters["share"] = share;
}
BENCHMARK(BM_ScratchStroke)->Arg(64)->Arg(128)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
