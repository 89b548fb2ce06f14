#include "platform/engine/render/RenderModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/ui/CanvasModule.h"

namespace engine {

void RenderModule::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render && target_) Draw(*target_);
}

void RenderModule::Draw(RenderTarget& target) {
    target.BeginFrame();
    stats_ = {};
    Collect();
    DrawWorld(target);
    target.SetClip(std::nullopt);
    if (auto* ui = Engine::Current().FindModule<CanvasModule>()) {
        // A frame drawn between steps (a picture test) still shows the layout as it stands.
        ui->UpdateCanvases();
        ui->BuildDrawList(drawList_);
        stats_.uiItems = static_cast<int>(drawList_.size());
        canvasRenderer_.Draw(drawList_, target);
    }
    // These point into the scene; they must not outlive this call.
    cameras_.clear();
    renderers_.clear();
    lights_.clear();
    sorted_.clear();
}

void RenderModule::Collect() {
    // One walk in hierarchy order: renderers keep it as their last sorting key.
    ForEachLoadedRoot([this](GameObject& root) {
        root.VisitTree(
            [this](GameObject& go) {
                for (auto& c : go.components()) {
                    if (!c->isActiveAndEnabled()) continue;
                    if (auto* r = dynamic_cast<Renderer*>(c.get()))
                        renderers_.push_back(r);
                    else if (auto* cam = dynamic_cast<Camera*>(c.get()))
                        cameras_.push_back(cam);
                    else if (auto* light = dynamic_cast<Light2D*>(c.get()))
                        lights_.push_back(light);
                }
            },
            false);
    });
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    sorted_ = renderers_;
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
}

void RenderModule::DrawWorld(RenderTarget& target) {
    target.Clear(kNoCameraColor);
    const Color tint = Light2D::CombinedTint(lights_);
    for (Camera* camera : cameras_) {
        Rect pixels = camera->pixelRect();
        if (pixels.width <= 0 || pixels.height <= 0) continue;
        ++stats_.cameras;
        target.SetClip(pixels);
        if (camera->clearBackground) target.FillRect(pixels, camera->backgroundColor);
        WorldView view{target, camera->transform().position().xy(), pixels.center(), camera->pixelsPerUnit(),
                       tint};
        Rect seen = camera->viewRect();
        for (Renderer* r : sorted_) {
            if (!(camera->cullingMask & (1u << (r->gameObject()->layer & 31)))) continue;
            Rect b = r->bounds();
            // A point-sized renderer (nothing to draw yet) still counts as inside when it sits in view.
            bool inside = b.width <= 0 && b.height <= 0 ? seen.Contains(b.min()) : seen.Overlaps(b);
            if (!inside) continue;
            r->Draw(view);
            ++stats_.renderers;
        }
    }
}

}  // namespace engine
