#pragma once

#include <vector>

#include "platform/engine/EngineModule.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/InheritedState.h"
#include "platform/engine/ui/RaycastResult.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;

// Keeps the enabled canvases and graphics, fits root canvases to the screen and runs the pending
// layout rebuilds in the layout phase, and answers what is drawn where: the draw list and raycasts.
class CanvasModule final : public EngineModule, public DrawListSource {
public:
    static CanvasModule& Get();
    // Null while no UI exists (or the engine is gone): for unregistering on the way out.
    static CanvasModule* Find();

    void OnPhase(FramePhase phase) override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(Graphic& graphic);
    void Unregister(Graphic& graphic);

    // A layout root to rebuild in the next layout pass; `forBelow` when an object under the root
    // asks (it then counts even while the root is being rebuilt).
    void QueueLayout(RectTransform& root, bool forBelow = false);
    bool IsRebuilding(const RectTransform& root) const { return rebuilding_.get() == &root; }
    // Fits root canvases and runs queued layout now.
    void UpdateCanvases();

    // World-space canvases are hit through this map from screen to world; without it, through the
    // main camera that draws them (none: raycasts see overlay canvases only).
    void SetWorldCamera(ScreenToWorld camera) { worldCamera_ = std::move(camera); }

    // Every visible graphic in draw order: canvas sorting order, then hierarchy order.
    void BuildDrawList(DrawList& out);
    // The renderer's ask: the layout as it stands (a frame drawn between steps, as a picture test
    // does, still sees this frame's changes), then the draw list.
    void FillDrawList(DrawList& out) override;
    // The topmost raycast target under a screen point, if any. Allocates nothing.
    bool Raycast(Vec2 screenPoint, RaycastResult& top) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;

private:
    ScreenToWorld WorldCameraForRaycasts() const;
    bool Hits(const Graphic& g, Vec2 screenPoint, const ScreenToWorld& worldCamera) const;
    void Walk(GameObject& go, InheritedState state, int order, DrawList& out, bool canvasRoot);
    void Emit(const Graphic& g, const InheritedState& state, int order, DrawList& out);
    void RunLayout();

    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<Graphic>> graphics_;
    std::vector<Ref<RectTransform>> dirty_, batch_;
    Ref<RectTransform> rebuilding_;
    bool rebuildAgain_ = false;
    std::vector<Canvas*> sortedScratch_;
    ScreenToWorld worldCamera_;
};

}  // namespace engine
