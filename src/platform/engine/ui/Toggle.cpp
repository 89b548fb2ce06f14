/*
 * Keeps a toggle's on state, its graphic and its group in step. Clicks and both setters go through
 * Set, which consults an active group first, then stores the state, updates the graphic and
 * notifies. Enabling the toggle registers it with its group, and disabling unregisters it.
 */
#include "platform/engine/ui/Toggle.h"

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_) old->UnregisterToggle(*this);
    group_ = group;
    // A disabled toggle registers later, in OnEnable.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_ && group->isActiveAndEnabled()) group->TurnOthersOff(*this, true);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

ToggleGroup* Toggle::ActiveGroup() const {
    ToggleGroup* g = group_;
    return g && g->isActiveAndEnabled() ? g : nullptr;
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    ToggleGroup* group = ActiveGroup();
    // Without switch-off the last toggle stays on: at a count of 1 the call ends with no change
    // and no event.
    if (!on && group && !group->allowSwitchOff() && group->CountOn() <= 1) return;
    // Done before isOn_ changes, so listeners of the others do not yet see this one on.
    if (on && group) group->TurnOthersOff(*this, notify);
    isOn_ = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_) g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_) g->UnregisterToggle(*this);
}

}  // namespace engine
