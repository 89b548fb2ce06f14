#include "hub/map/LoadMainGame.h"

#include "app/ReferenceHolder.h"
#include "app/TransitionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;

void LoadMainGame::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Load(); });
}

void LoadMainGame::Load() {
    LoadScene(_Scene);
}

void LoadMainGame::LoadScene(const std::string& scene) {
    if (!TransitionController::inst) {
        Log::Warning("LoadMainGame: no scene fader; " + scene + " was not loaded");
        return;
    }
    TransitionController::inst->LoadSceneAdditive(scene, [] {
        auto registry = ReferenceHolder::Instance();
        if (!registry) return;
        if (registry->_MinigameController) registry->_MinigameController->SetActive(true);
        registry->Status(false);
        registry->CloseMainUI(true);
        if (Camera* camera = Camera::main()) camera->gameObject()->SetActive(false);
        if (registry->_GameSelector) registry->_GameSelector->SetActive(false);
    });
}

}  // namespace Nilo
