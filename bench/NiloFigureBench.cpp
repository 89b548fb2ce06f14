// Nilo's figure in a frame: the rig's nine layers of a fully dressed Nilo (body, eyes, mouth, outfit,
// hair, shoes, head, hand, bag), against a frame of the same nine pictures as plain images. The
// skin is composed when what she wears changes, never per frame: a still figure costs what its
// pictures cost. Standing, she breathes, and her layers drawn a little stretched leave the
// renderer's fast path for pictures drawn at their size. The counter "x_sprites" is the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "host/HeadlessHost.h"
#include "hub/character/NiloCharacter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Assets.h"
#include "platform/system/Log.h"
#include "platform/system/StaticResets.h"
#include "player/PlayerProfile.h"

using namespace engine;

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr Vec2 kFeet{0, -400};
constexpr float kHeightOnScreen = 760;
enum Pose { kBreathing, kStill };

// Dressed from head to toe: a piece in each of the rig's nine layers.
void Dress() {
    auto profile = std::make_shared<Nilo::PlayerProfile>();
    profile->_NiloSkins = {"o_bunny_set",      "h_bun",      "s_bunny_sandal", "a_bunny_ears",
                           "b_painting_brush", "b_bunny_bag"};
    Nilo::App::m_PlayerProfile = profile;
}

GameObject* MakeCanvas() {
    auto* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    return canvas;
}

// The pictures the figure shows, as plain images filling the same rectangle.
void BuildPlainImages(const std::vector<std::string>& pictures) {
    GameObject* canvas = MakeCanvas();
    const float width = kHeightOnScreen * 480 / 900;
    for (const auto& picture : pictures) {
        auto* rt = RectTransform::Create(picture, canvas);
        rt->SetPivot({0.5f, 0});
        rt->SetSizeDelta({width, kHeightOnScreen});
        rt->SetAnchoredPosition(kFeet);
        auto* image = rt->gameObject()->AddComponent<engine::Image>();
        image->SetSprite(Sprite::Load(picture));
        image->SetRaycastTarget(false);
    }
}

// One frame as the game runs it: the update (the figure's animation poses its layers), then the draw.
double FrameSeconds(host::HeadlessHost& host, RenderModule& renderer, OffscreenTarget& offscreen) {
    auto start = std::chrono::steady_clock::now();
    host.Step(host::HeadlessHost::kFrame);
    renderer.Draw(offscreen.target());
    SDL_RenderFlush(offscreen.target().sdl());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PlainFrameSeconds(const std::vector<std::string>& pictures) {
    host::HeadlessHost host(kWidth, kHeight);
    BuildPlainImages(pictures);
    host.Step();
    OffscreenTarget offscreen(kWidth, kHeight);
    auto& renderer = host.engine().Module<RenderModule>();
    renderer.Draw(offscreen.target());  // the textures made
    constexpr int kFrames = 120;
    double seconds = 0;
    for (int i = 0; i < kFrames; ++i) seconds += FrameSeconds(host, renderer, offscreen);
    return seconds / kFrames;
}

void BM_NiloFigureFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Assets::SetFolder(TAMBREL_ASSETS_DIR);
    StaticResets::ResetAll();
    Dress();
    std::vector<std::string> pictures;
    {
        host::HeadlessHost host(kWidth, kHeight);
        Nilo::NiloCharacter* nilo =
            Nilo::NiloCharacter::BuildUi(MakeCanvas(), "Nilo", kFeet, kHeightOnScreen);
        host.Step();
        const SkeletonComponent* skeleton = nilo->skeletonAnimation.get();
        for (const auto& slot : skeleton->skeletonData->slots)
            if (std::string shown = skeleton->Shown(slot); !shown.empty()) pictures.push_back(shown);
    }
    const double baseline = PlainFrameSeconds(pictures);

    host::HeadlessHost host(kWidth, kHeight);
    auto* figure = Nilo::NiloCharacter::BuildUi(MakeCanvas(), "Nilo", kFeet, kHeightOnScreen);
    host.Step();
    // Still: the animation stopped, so nothing but the composed skin is drawn.
    if (state.range(0) == kStill) figure->skeletonAnimation->SetEnabled(false);
    OffscreenTarget offscreen(kWidth, kHeight);
    auto& renderer = host.engine().Module<RenderModule>();
    renderer.Draw(offscreen.target());
    double seconds = 0;
    for (auto _ : state) seconds += FrameSeconds(host, renderer, offscreen);
    state.counters["layers"] = static_cast<double>(pictures.size());
    state.counters["x_sprites"] = seconds / static_cast<double>(state.iterations()) / baseline;
    Nilo::App::m_PlayerProfile.reset();
    StaticResets::ResetAll();
    Assets::ClearFolder();
}
// 0: standing and breathing, as she does on every screen; 1: still.
BENCHMARK(BM_NiloFigureFrame)->Arg(kBreathing)->Arg(kStill)->Unit(benchmark::kMillisecond);

}  // namespace
