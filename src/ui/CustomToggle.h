#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ToggleManager;

// Beside a toggle: tells its manager when the toggle is switched on or off.
class CustomToggle : public engine::Component {
public:
    engine::Ref<ToggleManager> toggleManager;

protected:
    void Awake() override;
};
