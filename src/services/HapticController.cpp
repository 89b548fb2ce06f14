#include "services/HapticController.h"

#include "app/App.h"
#include "platform/services/ServiceDoors.h"
#include "player/PlayerProfile.h"

namespace Nilo {

void HapticController::Play(engine::services::HapticPattern pattern) {
    // Read at every call, so the settings switch takes effect at the next one.
    if (App::m_PlayerProfile && App::m_PlayerProfile->_HapticsEnabled)
        engine::services::ServiceDoors::haptics().Play(pattern);
}

}  // namespace Nilo
