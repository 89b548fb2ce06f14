#pragma once

namespace engine::services {

// The haptics library's preset patterns.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact
};

// Vibration feedback. Main thread.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Initialize() = 0;
    virtual void Play(HapticPattern pattern) = 0;
    // The library stops vibrating while the game is covered (by an ad, say) and goes on after.
    virtual void SetApplicationFocus(bool hasFocus) = 0;
};

}  // namespace engine::services
