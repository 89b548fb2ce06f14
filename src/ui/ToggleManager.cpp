/*
 * Links toggles in one of two modes chosen by allowSwitchOff. SetToggleOn and SetToggleOff change
 * them from code, while RegisterToggle adds a listener that reacts when one goes off.
 */
#include "ui/ToggleManager.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Toggle.h"

void ToggleManager::SetToggleOn(engine::Toggle* toggle) {
    if (!toggle || (!allowSwitchOff && toggle->isOn())) return;
    // Keeps the listeners from reacting to the changes made here, so it must stay set until the
    // others are off.
    ignoreEvents = true;
    toggle->SetIsOn(true);
    if (allowSwitchOff)
        for (const auto& other : toggles)
            if (other && other.get() != toggle) other->SetIsOn(false);
    ignoreEvents = false;
}

void ToggleManager::SetToggleOff(engine::Toggle* toggle) {
    if (toggle && allowSwitchOff) toggle->SetIsOn(false);
}

void ToggleManager::RegisterToggle(engine::Toggle* toggle) {
    if (!toggle || IsToggleRegistered(toggle)) return;
    toggles.emplace_back(toggle);
    toggle->onValueChanged.AddListener(*this, [this](bool on) {
        // Without allowSwitchOff, a toggle going off is answered by switching on the toggle of the
        // currently selected object, if it has one.
        if (on || ignoreEvents || allowSwitchOff) return;
        engine::GameObject* selected = engine::EventSystem::Get().currentSelectedGameObject();
        if (auto* chosen = selected ? selected->GetComponent<engine::Toggle>() : nullptr)
            chosen->SetIsOn(true);
    });
}

bool ToggleManager::IsToggleRegistered(const engine::Toggle* toggle) const {
    return std::any_of(toggles.begin(), toggles.end(), [&](const auto& t) { return t.get() == toggle; });
}

bool ToggleManager::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const auto& t) { return t && t->isOn(); });
}
