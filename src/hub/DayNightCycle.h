#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The hub scene's day-night cycle: the current phase, read by the rest of the game through inst
// (absent outside the hub scene).
class DayNightCycle : public engine::Component {
public:
    static inline engine::Ref<DayNightCycle> inst;

    Enums::DayNightCycle _CurrentCycle = Enums::DayNightCycle::Undefined;

    static void ResetStatics() { inst.Reset(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override { inst = this; }
};

}  // namespace Nilo
