#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace Nilo {

// The left-hand and right-hand switches of the settings: they show the stored hand and store the
// player's choice. Before the profile is loaded they show nothing and store nothing.
class HandSettings : public engine::Component {
public:
    engine::Ref<engine::ToggleGroup> handToggleGroup;
    engine::Ref<engine::Toggle> leftHandToggle;
    engine::Ref<engine::Toggle> rightHandToggle;

    void UpdateToggles(bool isRightHanded);
    // A switch turned off changes nothing; the one turned on is the hand.
    void SetLeftHanded(bool isOn);
    void SetRightHanded(bool isOn);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription handChanged_;
    engine::Subscription loaded_;
};

}  // namespace Nilo
