#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

// The base of controls: interactable (together with the canvas groups above), a state shown as a
// colour tint on the target graphic and, when asked, a squeeze while pressed.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    // Tints multiplied into the target graphic's colour, RGBA from 0 to 1; the defaults darken a
    // little under the pointer, more while pressed, and fade a button that cannot be used.
    struct ColorBlock {
        Color normal{1, 1, 1, 1};                   // default white: the graphic as drawn
        Color highlighted{0.96f, 0.96f, 0.96f, 1};  // pointer over it
        Color pressed{0.78f, 0.78f, 0.78f, 1};      // pointer held down on it
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};  // not interactable: greyed and half transparent
    };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above it.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return target_; }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    // Scale while pressed (1: none).
    float pressedScale() const { return pressedScale_; }
    void SetPressedScale(float scale) { pressedScale_ = scale; }

    State currentState() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    // Canvas groups send no notice when they change, so the state is checked once a frame.
    void LateUpdate() override;
    void ApplyState();

private:
    void SetPressedLook(bool pressed);

    bool interactable_ = true;
    Ref<Graphic> target_;
    ColorBlock colors_;
    float pressedScale_ = 1;
    bool pointerInside_ = false, pointerDown_ = false;
    bool squeezed_ = false;
    Vec3 restScale_;
    State shown_ = State::Normal;
};

}  // namespace engine
