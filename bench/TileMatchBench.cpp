// Tile match with a board grown to 30 rows: one frame of play (the board sinking, the rows'
// checks, the physics of 180 tiles against the line) against the 16.7 ms of a frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "actiongames/tilematch/Controller.h"
#include "actiongames/tilematch/TileManager.h"
#include "app/UIController.h"
#include "platform/engine/GameObject.h"

namespace {

using Nilo::BonusGames::TileMatch::Controller;
using Nilo::BonusGames::TileMatch::TileManager;

constexpr double kFrameBudget = 1.0 / 60;

void BM_TileMatchFrame30Rows(benchmark::State& state) {
    bench::BenchGame game;
    if (game.StepToHub() < 0) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    if (auto controller = Nilo::UIController::Instance())
        controller->LoadMainGame(Nilo::Config::Scenes::tileMatchScene);
    for (int frame = 0; frame < 300 && !TileManager::inst; ++frame) game.host().Step(1.0 / 60);
    if (!TileManager::inst || !Controller::inst) {
        state.SkipWithError("tile match did not open");
        return;
    }
    game.host().Step(1.0 / 60);
    Controller::inst->_Guide->SetActive(false);
    for (int frame = 0; frame < 300 && !Controller::inst->started; ++frame) game.host().Step(1.0 / 60);
    while (TileManager::inst->numRows < 30) TileManager::inst->AddRow();
    // High above the line, sinking as in play.
    Controller::inst->_Mover->transform.localPosition = {0, 80, 0};
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.host().Step(1.0 / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budgetRatio"] = seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    state.counters["rows"] = TileManager::inst->numRows;
}
BENCHMARK(BM_TileMatchFrame30Rows)->Unit(benchmark::kMillisecond);

}  // namespace
