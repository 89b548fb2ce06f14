/*
 * Finds a canvas's place among its parents and sizes root overlay canvases to the screen. Root,
 * sorting and scale queries walk up the hierarchy at each call, so they follow reparenting with
 * nothing cached. Fitting stores the scale on the root, where nested canvases read it.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
namespace {
const Canvas* ParentCanvas(const Canvas& c) {
    // Disabled canvases are passed over, so a canvas whose parent canvases are all disabled counts
    // as a root.
    for (GameObject* go = c.gameObject()->parent(); go; go = go->parent())
        if (auto* canvas = go->GetComponent<Canvas>(); canvas && canvas->enabled()) return canvas;
    return nullptr;
}
}  // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    FitToScreen();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas* Canvas::rootCanvas() {
    const Canvas* c = this;
    while (const Canvas* parent = ParentCanvas(*c)) c = parent;
    return const_cast<Canvas*>(c);
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    // The walk ends at the first canvas that overrides sorting, or else at the root.
    while (!c->overrideSorting_) {
        const Canvas* parent = ParentCanvas(*c);
        if (!parent) break;
        c = parent;
    }
    return c;
}

float Canvas::scaleFactor() const {
    return const_cast<Canvas*>(this)->rootCanvas()->appliedScale_;
}

void Canvas::ForceUpdateCanvases() {
    CanvasModule::Get().UpdateCanvases();
}

void Canvas::FitToScreen() {
    if (!gameObject() || renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) return;
    auto* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    auto* scaler = GetComponent<CanvasScaler>();
    float scale = scaler && scaler->enabled() ? scaler->ScaleFor(screen) : 1.0f;
    // Keeps the division below valid; written negated so that NaN is caught too.
    if (!(scale > 1e-4f)) scale = 1e-4f;
    appliedScale_ = scale;
    transform().localScale = {scale, scale, 1};
    transform().localEulerZ = 0;
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // At scale 2 a 1920x1080 screen gives a 960x540 rect, which the local scale brings back to
    // full size.
    rt->SetSizeDelta(screen / scale);
    rt->SetAnchoredPosition(screen * 0.5f);
}

void Canvas::Awake() {
    // FitToScreen does nothing without a RectTransform, so it is added first.
    if (!RectTransform::Of(gameObject())) gameObject()->AddComponent<RectTransform>();
    FitToScreen();
}

void Canvas::OnEnable() {
    CanvasModule::Get().Register(*this);
    EventSystem::Get();  // a canvas on screen takes pointer input from the next frame

    FitToScreen();
}

void Canvas::OnDisable() {
    // Uses Find because the module may already be gone.
    if (auto* module = CanvasModule::Find()) module->Unregister(*this);
}

}  // namespace engine
