#include "rewards/GachaponGameManager.h"

#include "platform/system/Log.h"

namespace Nilo {

void GachaponGameManager::OpenMachine() {
    engine::Log::Warning(
        "GachaponGameManager: the capsule machine is not in the game yet; the lucky box opened without it");
}

}  // namespace Nilo
