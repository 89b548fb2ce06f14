#pragma once

#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/CanvasRenderer.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderTarget.h"

namespace engine {

class Camera;
class Renderer;
class Light2D;

// Draws the frame in the render phase when a host has given it a target: each camera's view of
// the world (renderers by sorting order, then hierarchy order), then the UI canvases on top.
// Without a target it draws nothing, so a headless run pays nothing for pictures.
class RenderModule final : public EngineModule {
public:
    // The host owns the target and takes it back (null) before it goes.
    void SetTarget(RenderTarget* target) { target_ = target; }
    // What draws over the world (the UI canvases); null: nothing.
    void SetOverlay(DrawListSource* overlay) { overlay_ = overlay; }
    RenderTarget* target() const { return target_; }

    void OnPhase(FramePhase phase) override;
    void OnShutdown() override { target_ = nullptr; }

    // Draws the world as it stands into `target`.
    void Draw(RenderTarget& target);

    // What the last frame drew, for tests and benchmarks.
    struct Stats {
        int cameras = 0;
        int renderers = 0;
        int uiItems = 0;
    };
    const Stats& lastFrame() const { return stats_; }

    static constexpr Color kNoCameraColor{0.09f, 0.1f, 0.14f, 1};

    // Follows the renderer's visibility from the next render phase on.
    void Watch(Renderer& renderer);

private:
    void Collect();
    void UpdateVisibility();
    void DrawWorld(RenderTarget& target);

    RenderTarget* target_ = nullptr;
    DrawListSource* overlay_ = nullptr;
    Stats stats_;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light2D*> lights_;
    std::vector<Renderer*> sorted_;
    std::vector<Ref<Renderer>> watched_;
    DrawList drawList_;  // kept between frames for its buffers
    CanvasRenderer canvasRenderer_;
};

}  // namespace engine
