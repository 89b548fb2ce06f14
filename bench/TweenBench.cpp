#include <benchmark/benchmark.h>

#include "host/HeadlessHost.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/TweenManager.h"

using namespace engine;

namespace {

// One tween phase over N running tweens: a local move on each of N objects, looping forever so
// none finishes while it is measured.
void BM_AdvanceTweens(benchmark::State& state) {
    host::HeadlessHost host;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("Box");
        DOLocalMove(go->transform, Vec3{static_cast<float>(i % 100), 5, 0}, 2.0f + (i % 7) * 0.1f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo);
    }
    host.Step();  // starts them all
    TweenManager& tweens = TweenManager::Current();
    for (auto _ : state) tweens.OnPhase(FramePhase::Tweens);
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_AdvanceTweens)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
