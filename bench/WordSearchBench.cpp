/*
 * Times laying out a ten by ten word-search board on a letter grid, with and without letters
 * already pooled. Both benchmarks build a headless host, a canvas and the same board, then time
 * CharacterGrid::Setup. The warm run reuses one grid that has been set up once before the loop;
 * the cold run makes and destroys a grid on each pass with the clock paused.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "wordgames/wordsearch/Board.h"
#include "wordgames/wordsearch/CharacterGrid.h"

using namespace engine;
using Vesko::WordSearch::Board;
using Vesko::WordSearch::CharacterGrid;

namespace {

Board TenByTen() {
    Board board;
    board.rows = board.cols = 10;
    for (int r = 0; r < 10; ++r) {
        auto& row = board.boardCharacters.emplace_back();
        // Letters run on through the alphabet and wrap after Z: row 2, column 6 is 26 % 26 = 0, an
        // A again. Row 0 is A to J, which is the one word listed below.
        for (int c = 0; c < 10; ++c) row.push_back(static_cast<char>('A' + (r * 10 + c) % 26));
    }
    board.words = {"ABCDEFGHIJ"};
    board.wordPlacements = {{"ABCDEFGHIJ", {0, 0}, 0, 1}};
    return board;
}

CharacterGrid* MakeGrid(GameObject* canvas) {
    auto* rect = RectTransform::Create("Grid", canvas);
    rect->SetSizeDelta({800, 800});
    auto* grid = rect->gameObject()->AddComponent<CharacterGrid>();
    // The colours are set before Initialize, so they are in place for anything it prepares from
    // them.
    grid->highlightColors = {{Color::white()}};
    grid->Initialize();
    return grid;
}

// A board laid out again on a grid whose 100 letters are already in its pool (a later board of
// the same size) ...
void BM_CharacterGridSetup10x10_WarmPools(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* canvas = RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    CharacterGrid* grid = MakeGrid(canvas->gameObject());
    Board board = TenByTen();
    // This untimed setup fills the pool; without it the first timed pass would be a cold one.
    grid->Setup(board);
    for (auto _ : state) grid->Setup(board);
    // Each setup lays out 100 letters, so the rate reads as letters per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CharacterGridSetup10x10_WarmPools)->Unit(benchmark::kMicrosecond);

// ... against a fresh grid whose pool holds only its 25 letters made in advance.
void BM_CharacterGridSetup10x10_ColdPools(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* canvas = RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    Board board = TenByTen();
    for (auto _ : state) {
        state.PauseTiming();
        CharacterGrid* grid = MakeGrid(canvas->gameObject());
        state.ResumeTiming();
        grid->Setup(board);
        state.PauseTiming();
        // Destroyed at once, so that old grids do not pile up under the canvas and weigh on later
        // passes.
        DestroyImmediate(grid->gameObject());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CharacterGridSetup10x10_ColdPools)->Unit(benchmark::kMicrosecond);

}  // namespace
