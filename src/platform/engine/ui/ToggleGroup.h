#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; without switch-off, exactly one once any is.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    // Turning switch-off off while every toggle is off turns the first one on.
    void SetAllowSwitchOff(bool on);

    bool AnyTogglesOn() const;
    // The toggles that are on (raw pointers: for this call only).
    std::vector<Toggle*> ActiveToggles() const;
    // Turns every toggle off, whatever allowSwitchOff says.
    void SetAllTogglesOff(bool notify = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;
    void TurnOthersOff(const Toggle& keep, bool notify);
    int CountOn() const;
    void EnsureValidState();

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
