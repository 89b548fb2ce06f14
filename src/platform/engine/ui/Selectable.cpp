/*
 * Turns pointer events and the interactable flag into one visible state, shown as a tint and a
 * squeeze. The pointer handlers and setters change a field and then call ApplyState, which works
 * the state out afresh through currentState, records it in shown_ and draws it. LateUpdate
 * compares shown_ with the state of the moment to catch changes that come from outside.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/InheritedState.h"

namespace engine {

Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable_(other.interactable_),
      target_(other.target_),
      colors_(other.colors_),
      pressedScale_(other.pressedScale_) {}

void Selectable::Awake() {
    if (!target_) target_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && InheritedState::Of(*gameObject()).interactable;
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The outgoing graphic goes back to white first; once target_ is replaced, nothing here would
    // clear its tint.
    if (target_) target_->SetTint(Color::white());
    target_ = graphic;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState();
}

Selectable::State Selectable::currentState() const {
    // The order ranks the states: disabled hides a press, and a press hides the highlight.
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyState() {
    State state = isActiveAndEnabled() ? currentState() : State::Normal;
    shown_ = state;
    if (Graphic* g = target_) {
        switch (state) {
            case State::Normal:
                g->SetTint(colors_.normal);
                break;
            case State::Highlighted:
                g->SetTint(colors_.highlighted);
                break;
            case State::Pressed:
                g->SetTint(colors_.pressed);
                break;
            case State::Disabled:
                g->SetTint(colors_.disabled);
                break;
        }
    }
    SetPressedLook(state == State::Pressed);
}

void Selectable::SetPressedLook(bool pressed) {
    // squeezed_ keeps repeated calls from saving an already squeezed scale: at 0.9 a second pass
    // would store 0.9 as the rest scale and shrink to 0.81.
    if (pressed && !squeezed_ && pressedScale_ != 1) {
        restScale_ = transform().localScale;
        transform().localScale = {restScale_.x * pressedScale_, restScale_.y * pressedScale_, restScale_.z};
        squeezed_ = true;
    } else if (!pressed && squeezed_) {
        transform().localScale = restScale_;
        squeezed_ = false;
    }
}

void Selectable::LateUpdate() {
    if (currentState() != shown_) ApplyState();
}

void Selectable::OnDisable() {
    // Forget the pointer, so that OnEnable does not bring the control back as pressed or
    // highlighted.
    pointerDown_ = pointerInside_ = false;
    SetPressedLook(false);
    if (Graphic* g = target_) g->SetTint(colors_.normal);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

}  // namespace engine
