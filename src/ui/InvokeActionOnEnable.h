#pragma once

#include <functional>

#include "platform/engine/Component.h"

// Runs its action each time its object is enabled.
class InvokeActionOnEnable : public engine::Component {
public:
    std::function<void()> onEnableAction;

    void SetOnEnableAction(std::function<void()> action) { onEnableAction = std::move(action); }

protected:
    void OnEnable() override {
        if (onEnableAction) onEnableAction();
    }
};
