#pragma once

#include "platform/engine/Component.h"

// A floating note text: drifts up, fades after a second, and is gone.
class NotePerformance : public engine::Component {
protected:
    void Awake() override;
    void Update() override;
};
