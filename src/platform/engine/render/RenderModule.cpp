/*
 * Runs the render phase: draws a frame if there is a target, then raises visibility events. Draw
 * gathers raw pointers to the active cameras, renderers and lights, fills the UI draw list, paints
 * the world camera by camera, and puts the UI on top. Drawing and visibility tracking share one
 * test, Renderer::SeenBy. The gathered lists are filled and emptied within one Draw, while the
 * watched renderers are held by handle from frame to frame.
 */
#include "platform/engine/render/RenderModule.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/Renderer.h"

namespace engine {

void RenderModule::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    if (target_) Draw(*target_);
    // Runs without a target too, so events still reach a headless run. It comes after Draw, when
    // the raw scene pointers are already dropped, because listeners may change the scene.
    UpdateVisibility();
}

void Renderer::WatchVisibility() {
    Engine::Current().Module<RenderModule>().Watch(*this);
}

bool Renderer::SeenBy(const Camera& camera) const {
    if (!camera.isActiveAndEnabled() || !isActiveAndEnabled()) return false;
    // The mask keeps the shift within 32 bits: layer 33 tests bit 1.
    if (!(camera.cullingMask & (1u << (gameObject()->layer & 31)))) return false;
    const Rect pixels = camera.pixelRect();
    if (pixels.width <= 0 || pixels.height <= 0) return false;
    const Rect seen = camera.viewRect();
    const Rect b = bounds();
    // A point-sized renderer (nothing to draw yet) still counts as inside when it sits in view.
    return b.width <= 0 && b.height <= 0 ? seen.Contains(b.min()) : seen.Overlaps(b);
}

void RenderModule::Watch(Renderer& renderer) {
    // Watching twice changes nothing; a second entry would be tested again each frame.
    for (const auto& r : watched_)
        if (r.get() == &renderer) return;
    watched_.emplace_back(&renderer);
}

void RenderModule::UpdateVisibility() {
    std::erase_if(watched_, [](const Ref<Renderer>& r) { return !r; });
    if (watched_.empty()) return;
    const std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
    // A listener may destroy its object or watch another renderer: walk a copy, by handle.
    const std::vector<Ref<Renderer>> watched = watched_;
    for (const auto& handle : watched) {
        Renderer* r = handle.get();
        if (!r) continue;
        bool seen = false;
        // One camera is enough. With no cameras every watched renderer counts as unseen.
        for (const Camera* camera : cameras) seen = seen || r->SeenBy(*camera);
        if (seen == r->visible_) continue;
        // Stored before the event is raised, so a listener finds the new state.
        r->visible_ = seen;
        (seen ? r->becameVisible : r->becameInvisible).Raise();
    }
}

void RenderModule::Draw(RenderTarget& target) {
    target.BeginFrame();
    stats_ = {};
    Collect();
    drawList_.Clear();
    if (overlay_) overlay_->FillDrawList(drawList_);
    // Counts the whole list, including items that a backdrop hides.
    stats_.uiItems = static_cast<int>(drawList_.size());
    // Under a screen-filling opaque backdrop nothing before it shows: neither the world nor the UI.
    const std::size_t first = CanvasRenderer::FirstSeen(drawList_, target);
    // A first item above 0 means a backdrop covers the target, so the world is skipped and its
    // camera and renderer counts stay 0.
    if (first == 0) DrawWorld(target);
    // The last camera's clip would otherwise cut the UI.
    target.SetClip(std::nullopt);
    if (overlay_) canvasRenderer_.Draw(drawList_, target, first);
    // These point into the scene; they must not outlive this call.
    cameras_.clear();
    // Collect only appends, so a list left filled would bring stale pointers into the next frame.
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
    // Stability matters: equal sorting orders keep the hierarchy order of the walk.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](Renderer* a, Renderer* b) { return a->sortingOrder < b->sortingOrder; });
}

void RenderModule::DrawWorld(RenderTarget& target) {
    target.Clear(kNoCameraColor);
    const Color tint = Light2D::CombinedTint(lights_);
    // A camera that clears the whole target with an opaque colour hides what the cameras before it drew.
    std::size_t first = 0;
    // Searches from the last drawn camera back: if the second of three covers the target, drawing
    // starts at index 1. If none does, it starts at 0.
    for (std::size_t i = cameras_.size(); i-- > 0;) {
        const Camera& camera = *cameras_[i];
        const Rect pixels = camera.pixelRect();
        // 254.5 / 255 is the lowest alpha that rounds to a full byte of 255.
        if (camera.clearBackground && camera.backgroundColor.a >= 254.5f / 255 && pixels.xMin() <= 0 &&
            pixels.yMin() <= 0 && pixels.xMax() >= static_cast<float>(target.width()) &&
            pixels.yMax() >= static_cast<float>(target.height())) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < cameras_.size(); ++i) {
        Camera* camera = cameras_[i];
        Rect pixels = camera->pixelRect();
        if (pixels.width <= 0 || pixels.height <= 0) continue;
        ++stats_.cameras;
        target.SetClip(pixels);
        if (camera->clearBackground) target.FillRect(pixels, camera->backgroundColor);
        WorldView view{target, camera->transform().position().xy(), pixels.center(), camera->pixelsPerUnit(),
                       tint};
        for (Renderer* r : sorted_) {
            // Tested per camera, so a renderer seen by two cameras is drawn and counted twice.
            if (!r->SeenBy(*camera)) continue;
            r->Draw(view);
            ++stats_.renderers;
        }
    }
}

}  // namespace engine
