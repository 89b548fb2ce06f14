#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class Toggle;
}

// Keeps a set of toggles linked: with allowSwitchOff one on switches the others off; without it
// a toggle stays on once on.
class ToggleManager : public engine::Component {
public:
    bool allowSwitchOff = false;
    std::vector<engine::Ref<engine::Toggle>> toggles;
    bool ignoreEvents = false;

    void SetToggleOn(engine::Toggle* toggle);
    void SetToggleOff(engine::Toggle* toggle);
    void RegisterToggle(engine::Toggle* toggle);
    bool IsToggleRegistered(const engine::Toggle* toggle) const;
    bool AnyTogglesOn() const;
};
