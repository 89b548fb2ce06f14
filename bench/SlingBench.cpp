// Frog sling at level 30 (ten segments and the finish): a whole frame while the player aims, with
// the 400-step path preview, against the 16.7 ms of a frame at 60 Hz; and the preview alone
// against as many bare Box2D ray casts along the same path.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <vector>

#include "BenchGame.h"
#include "actiongames/sling/SlingController.h"
#include "app/UIController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "player/GameLevelController.h"

namespace {

using Nilo::BonusGame::Sling::SlingController;

constexpr double kFrameBudget = 1.0 / 60;

SlingController* Frog() {
    return engine::FindObjectOfType<SlingController>(true);
}

// The game at level 30 with the frog hanging still from its first flower; nullptr when the
// scene did not open.
SlingController* OpenLevel30(bench::BenchGame& game) {
    if (game.StepToHub() < 0) return nullptr;
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::FrogSling, 30);
    auto controller = Nilo::UIController::Instance();
    if (!controller) return nullptr;
    controller->LoadMainGame(Nilo::Config::Scenes::slingScene);
    for (int frame = 0; frame < 600; ++frame) {
        game.host().Step(1.0 / 60);
        if (frame > 240 && Frog() && Frog()->attached) return Frog();
    }
    return nullptr;
}

engine::Vec2 OnScreen(engine::Vec3 world) {
    return engine::Camera::main()->WorldToScreenPoint(world).xy();
}

void BM_SlingFrameWhileAiming(benchmark::State& state) {
    bench::BenchGame game;
    SlingController* frog = OpenLevel30(game);
    if (!frog) {
        state.SkipWithError("frog sling did not open");
        return;
    }
    auto& host = game.host();
    const engine::Vec2 pressAt = OnScreen(frog->transform().position());
    host.PointerDown(pressAt);
    host.Step(1.0 / 60);
    double seconds = 0;
    int frame = 0;
    for (auto _ : state) {
        // The finger wanders round a pull of about three units.
        const float wobble = static_cast<float>(frame++ % 20) * 4;
        host.PointerMove(pressAt + engine::Vec2{-120 + wobble, -160});
        const auto start = std::chrono::steady_clock::now();
        host.Step(1.0 / 60);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["budgetRatio"] = seconds / static_cast<double>(state.iterations()) / kFrameBudget;
    state.counters["previewPoints"] = static_cast<double>(frog->_LineRenderer->positions.size());
    host.PointerUp(pressAt);
}
BENCHMARK(BM_SlingFrameWhileAiming)->Unit(benchmark::kMillisecond);

// The nearest solid fixture along a ray, as the preview asks.
struct Nearest : b2RayCastCallback {
    float fraction = 1;
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float f) override {
        if (fixture->IsSensor()) return -1;
        fraction = f;
        return f;
    }
};

// Argument 0: the preview's Plot; 1: the same number of bare ray casts on the same points.
void BM_SlingPreview(benchmark::State& state) {
    bench::BenchGame game;
    SlingController* frog = OpenLevel30(game);
    if (!frog) {
        state.SkipWithError("frog sling did not open");
        return;
    }
    const engine::Vec2 held = frog->_LeftTargetPoint->transform.position().xy();
    const engine::Vec2 from = held + engine::Vec2{-1.5f, -2.5f};
    const engine::Vec2 launch = SlingController::LaunchVector(from, held, frog->_MaxMagnitude);
    const auto path = SlingController::Plot(*frog->_Rigidbody, from, launch, SlingController::kPreviewSteps);
    b2World& world = engine::Physics2D::Get().world();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(
                SlingController::Plot(*frog->_Rigidbody, from, launch, SlingController::kPreviewSteps));
        } else {
            float total = 0;
            for (size_t i = SlingController::kFirstCutStep; i + 1 < path.size(); ++i) {
                Nearest nearest;
                world.RayCast(&nearest, b2Vec2(path[i].x, path[i].y), b2Vec2(path[i + 1].x, path[i + 1].y));
                total += nearest.fraction;
            }
            benchmark::DoNotOptimize(total);
        }
    }
    state.counters["points"] = static_cast<double>(path.size());
}
BENCHMARK(BM_SlingPreview)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
