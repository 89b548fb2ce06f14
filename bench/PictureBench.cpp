// The hub's pictures drawn from their SVG files: the first frame (every picture drawn to pixels at
// its size on screen), a later frame from the kept textures, each against the same frame drawn
// from pictures already in memory as bitmaps. The counter "x_bitmaps" is that ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/SpriteLibrary.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Assets.h"
#include "platform/system/Log.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Placed {
    const char* picture;
    Vec2 position, size;  // screen pixels from the middle
};
// The hub at 1280x720: the map under everything, the shop and play buttons in their corners.
const Placed kHub[] = {
    {"map/background", {0, 0}, {1280, 720}},
    {"ui/button_shop", {560, 280}, {100, 100}},
    {"ui/button_green", {507, -280}, {200, 87}},
};

// The same picture as a bitmap drawn at the scale the renderer draws it on this screen.
SpriteRef AsBitmap(const SpriteRef& vector) {
    const float scale = kHeight / Sprite::kReferenceScreenHeight;
    auto sprite =
        std::const_pointer_cast<Sprite>(Sprite::FromBitmap(vector->name, vector->vector->Rasterize(scale)));
    float k = sprite->size.x / vector->size.x;
    sprite->borderLeft = vector->borderLeft * k;
    sprite->borderBottom = vector->borderBottom * k;
    sprite->borderRight = vector->borderRight * k;
    sprite->borderTop = vector->borderTop * k;
    return sprite;
}

void BuildHub(bool bitmaps) {
    auto* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    for (const Placed& p : kHub) {
        auto* rt = RectTransform::Create(p.picture, canvas);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.position);
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        SpriteRef sprite = Sprite::Load(p.picture);
        if (sprite->hasBorder()) image->SetType(engine::Image::Type::Sliced);
        image->SetSprite(bitmaps ? AsBitmap(sprite) : sprite);
    }
}

// Seconds a frame of the hub drawn from bitmaps takes, over many frames.
double BitmapFrameSeconds() {
    host::HeadlessHost host(kWidth, kHeight);
    BuildHub(true);
    host.Step();
    OffscreenTarget offscreen(kWidth, kHeight);
    auto& renderer = host.engine().Module<RenderModule>();
    renderer.Draw(offscreen.target());  // the textures made
    constexpr int kFrames = 60;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) {
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

enum Mode { kFromBitmaps, kFirstFromSvg, kCachedFromSvg };

void BM_HubPictures(benchmark::State& state) {
    Log::SetEcho(false);
    Assets::SetFolder(TAMBREL_ASSETS_DIR);
    const auto mode = static_cast<Mode>(state.range(0));
    const double baseline = BitmapFrameSeconds();
    host::HeadlessHost host(kWidth, kHeight);
    BuildHub(mode == kFromBitmaps);
    host.Step();
    auto& renderer = host.engine().Module<RenderModule>();
    auto offscreen = std::make_unique<OffscreenTarget>(kWidth, kHeight);
    renderer.Draw(offscreen->target());
    double seconds = 0;
    for (auto _ : state) {
        if (mode == kFirstFromSvg) {
            // A new target keeps no texture: every picture is drawn from its SVG again.
            state.PauseTiming();
            offscreen = std::make_unique<OffscreenTarget>(kWidth, kHeight);
            state.ResumeTiming();
        }
        auto start = std::chrono::steady_clock::now();
        renderer.Draw(offscreen->target());
        SDL_RenderFlush(offscreen->target().sdl());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_bitmaps"] = seconds / static_cast<double>(state.iterations()) / baseline;
    Assets::ClearFolder();
}
// 0: from bitmaps in memory (the baseline), 1: the first frame from SVG, 2: a later frame.
BENCHMARK(BM_HubPictures)
    ->Arg(kFromBitmaps)
    ->Arg(kFirstFromSvg)
    ->Arg(kCachedFromSvg)
    ->Unit(benchmark::kMillisecond);

}  // namespace
