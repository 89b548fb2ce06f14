/*
 * Common base behaviour for things drawn in the UI. Enabling registers the graphic with
 * CanvasModule, which draws and raycasts it; enabling and disabling both mark its layout for
 * rebuild.
 */
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

// The copy gets a material of its own, so changing one leaves the other alone.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      color_(other.color_),
      tint_(other.tint_),
      raycastTarget_(other.raycastTarget_),
      material_(other.material_ ? std::make_unique<UiMaterial>(*other.material_) : nullptr) {}

// Creates a default material on first request.
UiMaterial& Graphic::material() {
    if (!material_) material_ = std::make_unique<UiMaterial>();
    return *material_;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

void Graphic::Awake() {
    // Layout and drawing need a rect, so one is added if missing.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
    CanvasModule::Get().Register(*this);
    SetLayoutDirty();
}

void Graphic::OnDisable() {
    if (auto* module = CanvasModule::Find()) module->Unregister(*this);
    SetLayoutDirty();
}

void Graphic::SetLayoutDirty() {
    if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine
