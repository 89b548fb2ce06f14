#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Nilo {

// Scales the audio source on its object by the player's sound-effect volume, once: when it is
// made, or when the profile is loaded if that comes later. Later changes of the setting do not
// reach it.
class AudioSourceVolume : public engine::Component {
protected:
    void Awake() override;

private:
    void Apply();
    engine::Subscription loaded_;
};

}  // namespace Nilo
