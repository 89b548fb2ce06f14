/*
 * Passes the toggle's changes to toggleManager through one listener added in Awake. Both
 * references are tested on each change, since the manager may be unset.
 */
#include "ui/CustomToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Toggle.h"
#include "ui/ToggleManager.h"

void CustomToggle::Awake() {
    auto* toggle = GetComponent<engine::Toggle>();
    if (!toggle) return;
    engine::Ref<engine::Toggle> self(toggle);
    toggle->onValueChanged.AddListener(*this, [this, self](bool on) {
        if (!toggleManager || !self) return;
        if (on)
            toggleManager->SetToggleOn(self.get());
        else
            toggleManager->SetToggleOff(self.get());
    });
}
