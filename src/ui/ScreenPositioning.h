#pragma once

#include "platform/engine/Component.h"

// Lifts its object a little on 21:9 screens when it is made; elsewhere it sits at the origin.
class ScreenPositioning : public engine::Component {
protected:
    void Awake() override;
};
