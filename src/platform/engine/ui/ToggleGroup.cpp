/*
 * Holds the member toggles and enforces the exclusive choice among them. Toggles register
 * themselves and call TurnOthersOff when one comes on, while the group's own rule changes go
 * through Toggle's setters.
 */
#include "platform/engine/ui/ToggleGroup.h"

#include "platform/engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::SetAllowSwitchOff(bool on) {
    allowSwitchOff_ = on;
    if (!on) EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // A duplicate entry would make CountOn count one toggle twice, and Toggle::Set would then let
    // the last one go off.
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

int ToggleGroup::CountOn() const {
    int n = 0;
    for (auto& t : toggles_)
        if (t && t->isOn()) ++n;
    return n;
}

bool ToggleGroup::AnyTogglesOn() const {
    return CountOn() > 0;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& t : toggles_)
        if (t && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::TurnOthersOff(const Toggle& keep, bool notify) {
    // A copy: listeners of the toggles turned off may join or leave the group.
    auto toggles = toggles_;
    for (auto& t : toggles)
        if (t && t.get() != &keep && t->isOn()) {
            // Written directly because Set could refuse: with A on and B coming on, CountOn is
            // still 1.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool allowed = allowSwitchOff_;
    // Lifts the guard in Toggle::Set that would otherwise keep the last toggle on.
    allowSwitchOff_ = true;
    auto toggles = toggles_;
    for (auto& t : toggles)
        if (t) t->Set(false, notify);
    allowSwitchOff_ = allowed;
}

void ToggleGroup::EnsureValidState() {
    if (allowSwitchOff_ || AnyTogglesOn() || !isActiveAndEnabled()) return;
    for (auto& t : toggles_)
        if (t) {
            // Picks the first live toggle in registration order, then leaves the loop, as
            // listeners may change toggles_ during this call.
            t->SetIsOn(true);
            return;
        }
}

}  // namespace engine
