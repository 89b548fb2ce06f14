#include <benchmark/benchmark.h>

#include <string>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"

using namespace engine;

namespace {

// Sprites (300 unless told) of 8 pictures (64x64, half transparent edges) spread over a 1280x720 view.
void BuildSpriteScene(int count = 300, bool turned = true) {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 5;
    SpriteRef pictures[8];
    for (int p = 0; p < 8; ++p) {
        Bitmap px(64, 64, Color32{static_cast<std::uint8_t>(30 * p), 120, 200, 255});
        for (int i = 0; i < 64; ++i) px.SetPixel(i, 0, Color32{255, 255, 255, 128});
        pictures[p] = Sprite::FromBitmap("bench" + std::to_string(p), std::move(px));
    }
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("Sprite");
        go->transform.localPosition = {static_cast<float>(i % 20) * 0.85f - 8,
                                       static_cast<float>(i / 20) * 0.6f - 4.5f, 0};
        if (turned) go->transform.localEulerZ = static_cast<float>(i % 7) * 10;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = pictures[i % 8];
        r->sortingOrder = i % 3;
    }
}

void BM_DrawFrameOfSprites(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    BuildSpriteScene(static_cast<int>(state.range(0)), state.range(1) != 0);
    host.Step();
    OffscreenTarget offscreen(1280, 720);
    auto& renderer = host.engine().Module<RenderModule>();
    for (auto _ : state) {
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Arguments: sprites (0: the cost of the frame itself), and whether most of them are turned (upright
// pictures take the renderer's fast path).
BENCHMARK(BM_DrawFrameOfSprites)->Args({0, 0})->Args({300, 0})->Args({300, 1})->Unit(benchmark::kMillisecond);

// A screen of UI over the sprites: 300 images (a few pictures, upright) and 100 texts.
void BuildCanvas() {
    auto* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    SpriteRef card = Sprite::FromBitmap("card", Bitmap(48, 48, Color32{250, 240, 220, 255}));
    for (int i = 0; i < 300; ++i) {
        auto* rt = RectTransform::Create("Image", canvas);
        rt->SetSizeDelta({48, 48});
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 25) * 50 - 600, static_cast<float>(i / 25) * 55 - 320});
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(card);
    }
    for (int i = 0; i < 100; ++i) {
        auto* rt = RectTransform::Create("Label", canvas);
        rt->SetSizeDelta({240, 30});
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 5) * 250 - 500, static_cast<float>(i / 5) * 34 - 340});
        auto* text = rt->gameObject()->AddComponent<Text>();
        text->SetText("Level " + std::to_string(i + 1) + " <color=#ffcc00>3 stars</color>");
        text->SetFontSize(20);
    }
}

// The world as it stands drawn once to fill the caches, then once per iteration; what was drawn.
RenderModule::Stats DrawFrames(benchmark::State& state, host::HeadlessHost& host) {
    OffscreenTarget offscreen(1280, 720);
    auto& renderer = host.engine().Module<RenderModule>();
    renderer.Draw(offscreen.target());
    for (auto _ : state) {
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
    return renderer.lastFrame();
}

void BM_DrawFrameWithCanvas(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    BuildSpriteScene(300, false);
    BuildCanvas();
    host.Step();
    state.counters["uiItems"] = DrawFrames(state, host).uiItems;
}
BENCHMARK(BM_DrawFrameWithCanvas)->Unit(benchmark::kMillisecond);

// A screen of pictures not made yet: 60 labelled placeholder boxes of a few sizes.
void BM_DrawPlaceholders(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    auto* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        auto* rt = RectTransform::Create("Box", canvas);
        rt->SetSizeDelta({static_cast<float>(80 + (i % 3) * 40), static_cast<float>(60 + (i % 2) * 30)});
        rt->SetAnchoredPosition(
            {static_cast<float>(i % 10) * 125 - 560, static_cast<float>(i / 10) * 110 - 280});
        rt->gameObject()->AddComponent<engine::Image>()->SetSprite(
            Sprite::Load("bench/not_made_" + std::to_string(i % 6)));
    }
    host.Step();
    DrawFrames(state, host);
}
BENCHMARK(BM_DrawPlaceholders)->Unit(benchmark::kMillisecond);

// The same frame as a test reads it: drawn, then copied out as a picture.
void BM_RenderFrameToImage(benchmark::State& state) {
    Log::SetEcho(false);
    host::HeadlessHost host;
    BuildSpriteScene();
    host.Step();
    for (auto _ : state) benchmark::DoNotOptimize(host.RenderFrame());
}
BENCHMARK(BM_RenderFrameToImage)->Unit(benchmark::kMillisecond);

}  // namespace
