#pragma once

#include <vector>

#include "platform/services/Haptics.h"

namespace engine::services {

// Haptics for tests: the patterns that would have vibrated (none while unfocused, as the library
// does), and the focus notices it was given.
class FakeHaptics final : public Haptics {
public:
    bool initialized = false;
    bool hasFocus = true;
    std::vector<HapticPattern> played;
    std::vector<bool> focusNotices;

    void Initialize() override { initialized = true; }
    void Play(HapticPattern pattern) override {
        if (hasFocus) played.push_back(pattern);
    }
    void SetApplicationFocus(bool focus) override {
        hasFocus = focus;
        focusNotices.push_back(focus);
    }
};

}  // namespace engine::services
