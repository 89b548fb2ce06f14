#pragma once

#include "platform/services/Haptics.h"

namespace engine::services {

// A desktop has no vibration motor: every pattern is felt as nothing.
class LocalHaptics final : public Haptics {
public:
    void Initialize() override {}
    void Play(HapticPattern) override {}
    void SetApplicationFocus(bool) override {}
};

}  // namespace engine::services
