#pragma once

#include "platform/engine/Component.h"

// Marks an object shown through the popup presenter. Its object being disabled (hidden, destroyed,
// or a parent hidden) is how the presenter learns that the popup closed.
class Popup : public engine::Component {
protected:
    void OnDisable() override;
};
