/*
 * Times a headless host's step with many updating components, the starting of routines, and steps
 * with routines waiting; a bare loop of virtual calls gives the first a baseline. Items are
 * iterations times the argument, so rates read per object or routine.
 */
#include <benchmark/benchmark.h>

#include "BareLoop.h"
#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/system/Log.h"

using namespace engine;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

void BM_FrameWithUpdates(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    // One step before timing keeps first-frame work out of the measurement.
    host.Step();
    for (auto _ : state) host.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The baseline of the frame above: the same number of virtual Update calls and nothing else.
void BM_BareVirtualUpdates(benchmark::State& state) {
    auto objects = bench::MakeBareSpinners(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bench::RunBareUpdates(objects);
        // Makes the compiler assume the angles are read, so the additions are not dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BareVirtualUpdates)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Loops until stopped from outside, and holds the counter by reference, so the counter must
// outlive its last resumption.
Routine Ticker(int& ticks) {
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}

void BM_StartRoutines(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* owner = GameObject::Create("Owner")->AddComponent<Spinner>();
    int ticks = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) owner->StartRoutine(Ticker(ticks));
        // Stopping is untimed, and done each iteration so that routines don't pile up: otherwise
        // the second would begin with 10000 already running.
        state.PauseTiming();
        owner->StopAllRoutines();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StartRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* owner = GameObject::Create("Owner")->AddComponent<Spinner>();
    int ticks = 0;
    // Started once before timing; they never finish, so the same routines serve every step.
    for (int i = 0; i < state.range(0); ++i) owner->StartRoutine(Ticker(ticks));
    for (auto _ : state) host.Step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
