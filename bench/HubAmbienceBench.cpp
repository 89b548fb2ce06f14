// A hub-map frame (the step and its drawing) with the day and night and the ambient life on,
// against the same map with them off.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"

namespace {

using bench::BenchGame;

engine::GameObject* Find(const char* root, const char* child) {
    engine::GameObject* go = engine::GameObject::FindByName(root);
    return go ? go->Find(child) : nullptr;
}

// The ambience (the map's own and the weather on the camera) on or off.
void SetAmbience(bool on) {
    if (auto* ambience = Find("Map", "Ambience")) ambience->SetActive(on);
    if (auto* weather = Find("Main Camera", "Weather")) weather->SetActive(on);
}

double FramesSeconds(BenchGame& game, engine::OffscreenTarget& offscreen, int frames) {
    auto& renderer = game.host().engine().Module<engine::RenderModule>();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        game.host().Step(1.0 / 60);
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_HubMapFrameWithAmbience(benchmark::State& state) {
    constexpr int kFrames = 60;
    BenchGame game;
    game.StepToHub();
    engine::OffscreenTarget offscreen(1280, 720);
    double on = 0, off = 0;
    for (auto _ : state) {
        SetAmbience(true);
        FramesSeconds(game, offscreen, 10);  // settled after the switch
        const double withIt = FramesSeconds(game, offscreen, kFrames);
        SetAmbience(false);
        FramesSeconds(game, offscreen, 10);
        off += FramesSeconds(game, offscreen, kFrames);
        on += withIt;
        state.SetIterationTime(withIt / kFrames);
    }
    state.counters["ratioOnOff"] = off > 0 ? on / off : 0;
}
BENCHMARK(BM_HubMapFrameWithAmbience)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
