#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/UiMaterial.h"

namespace engine {

class Canvas;
class RectTransform;

// Something the UI draws in its object's rect: the base of images, texts, meshes and particles.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // A multiplier on the colour that buttons and toggles use for their state feedback.
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // This graphic's own material, made on first use; a copied graphic gets its own copy.
    UiMaterial& material();
    const UiMaterial* materialOrNull() const { return material_.get(); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // A refinement of the rect test for raycasts, in local coordinates.
    virtual bool IsRaycastLocationValid(Vec2 /*local*/) const { return true; }
    // Fills the kind-specific part of the item (the module has set rect, colour and clip).
    virtual void Populate(DrawItem& item) const = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A change that moves the layout (preferred sizes); the next layout pass picks it up.
    void SetLayoutDirty();

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
    std::unique_ptr<UiMaterial> material_;
};

}  // namespace engine
