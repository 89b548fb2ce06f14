#pragma once

#include "platform/engine/Component.h"

// Removes its object once it is disabled while the game runs.
class DestroyOnDisable : public engine::Component {
protected:
    void OnDisable() override;
};
