#include <benchmark/benchmark.h>

#include <string>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "ui/SHorizontalLayoutGroup.h"

using namespace engine;

namespace {

// A row of 50 children, laid out again with a new padding each time: the gliding row starts 50
// glides (killing the 50 running ones) where the standard row sets 50 positions.
template <class Group>
void BM_RelayoutRowOf50(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* canvas = RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<Canvas>();
    auto* row = RectTransform::Create("Row", canvas->gameObject());
    row->SetSizeDelta({1200, 100});
    for (int i = 0; i < 50; ++i)
        RectTransform::Create("Item" + std::to_string(i), row->gameObject())->SetSizeDelta({20, 20});
    auto* group = row->gameObject()->AddComponent<Group>();
    group->SetChildControlWidth(false);
    group->SetChildForceExpandWidth(false);
    host.StepFrames(3);  // past the gliding row's placed-at-once start
    float left = 0;
    for (auto _ : state) {
        left = left == 0 ? 10 : 0;
        group->SetPadding({left, 0, 0, 0});
        LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_RelayoutRowOf50<HorizontalLayoutGroup>)
    ->Name("BM_RelayoutRowOf50/standard")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutRowOf50<SHorizontalLayoutGroup>)
    ->Name("BM_RelayoutRowOf50/gliding")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
