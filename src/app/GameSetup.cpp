#include "app/GameSetup.h"

#include "platform/engine/Scene.h"

namespace Nilo {

void GameSetup::RegisterScenes() {
    engine::SceneManager::Register("Boot", [](engine::Scene) {});
}

std::string GameSetup::FirstScene() { return "Boot"; }

}  // namespace Nilo
