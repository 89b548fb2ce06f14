#pragma once

#include <functional>

#include "platform/engine/Component.h"

// Raises its action when the bottom of the screen has risen above its object (plus an offset):
// once, or every frame it stays below.
class BelowScreenEvent : public engine::Component {
public:
    std::function<void()> _Action;
    bool _DoOnlyOnce = true;
    float _Offset = 0;
    bool actioned = false;

protected:
    void Update() override;
};
