#include "app/BootScene.h"

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "app/LoadingUIManager.h"
#include "app/LocalizationManager.h"
#include "app/MainThreadDispatcher.h"
#include "app/PreTitle.h"
#include "app/TransitionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "player/SaveManager.h"
#include "services/HapticController.h"

namespace Nilo {

void BootScene::Build(engine::Scene) {
    // Made first, so the application object measures the screen against it when it wakes.
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    // Coming back to the boot scene must not make a second set of the kept objects.
    if (!App::inst) {
        auto* app = engine::GameObject::Create("App");
        app->AddComponent<App>();
        app->AddComponent<CoroutineRunner>();
        app->AddComponent<MainThreadDispatcher>();
        // Saves are wanted in every scene, so the level-save registry lives as long as the run.
        app->AddComponent<Vesko::SaveManager>();
        app->AddComponent<HapticController>();
    }
    if (!LocalizationManager::Exists()) LocalizationManager::CreatePersistent();
    if (!TransitionController::inst) TransitionController::Create();
    if (!LoadingUIManager::Exists()) LoadingUIManager::Create();
    engine::GameObject::Create("PreTitle")->AddComponent<PreTitle>();
}

}  // namespace Nilo
