// Lilypad jump at level 20 (25 pads and the flyers among them): one frame of play while the frog
// bounces, against the 16.7 ms of a frame at 60 Hz.

#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/LilypadEnemies.h"
#include "app/UIController.h"
#include "platform/engine/GameObject.h"
#include "player/GameLevelController.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60;

void BM_LilypadFrameLevel20(benchmark::State& state) {
    bench::BenchGame game;
    if (game.StepToHub() < 0) {
        state.SkipWithError("the hub was not reached");
        return;
    }
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::LilypadJump, 20);
    if (auto controller = Nilo::UIController::Instance())
        controller->LoadMainGame(Nilo::Config::Scenes::lilypadScene);
    Games::Lilypad::LevelSpawner* builder = nullptr;
    for (int frame = 0; frame < 600 && !(builder && builder->finishedSpawning); ++frame) {
        game.host().Step(1.0 / 60);
        builder = engine::FindObjectOfType<Games::Lilypad::LevelSpawner>();
    }
    if (!builder || !builder->finishedSpawning) {
        state.SkipWithError("lilypad jump did not open");
        return;
    }
    // This level's column has no goose of its own: one comes in, as on other levels.
    if (engine::FindObjectsOfType<Games::Lilypad::GooseMovement>().empty() && builder->_Goose)
        if (engine::GameObject* goose = builder->_Goose(builder->_LevelContainer.get()))
            goose->SetActive(true);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.host().Step(1.0 / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budgetRatio"] = seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    state.counters["pads"] = static_cast<double>(builder->built().size());
    state.counters["flyers"] =
        static_cast<double>(engine::FindObjectsOfType<Games::Lilypad::GooseMovement>().size());
}
BENCHMARK(BM_LilypadFrameLevel20)->Unit(benchmark::kMillisecond);

}  // namespace
