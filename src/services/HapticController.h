#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/services/Haptics.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The game's one front for vibration feedback: each pattern plays once while the player has
// haptics switched on in the settings. Callers skip the feedback when inst is absent.
class HapticController : public engine::Component {
public:
    // The last one created.
    static inline engine::Ref<HapticController> inst;

    void SoftImpact() { Play(engine::services::HapticPattern::SoftImpact); }
    void HeavyImpact() { Play(engine::services::HapticPattern::HeavyImpact); }
    void Selection() { Play(engine::services::HapticPattern::Selection); }
    void MediumImpact() { Play(engine::services::HapticPattern::MediumImpact); }
    void Success() { Play(engine::services::HapticPattern::Success); }

    static void ResetStatics() { inst.Reset(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override { inst = this; }

private:
    static void Play(engine::services::HapticPattern pattern);
};

}  // namespace Nilo
