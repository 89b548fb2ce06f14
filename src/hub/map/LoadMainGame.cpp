/*
 * Ties the button on its own object to the scene named in _Scene: a tap runs Load, which hands the
 * name to LoadScene.
 */
#include "hub/map/LoadMainGame.h"

#include "app/TransitionController.h"
#include "app/UIController.h"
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
    // Checked first, so that no load begins without the fade.
    if (!TransitionController::inst) {
        Log::Warning("LoadMainGame: no scene fader; " + scene + " was not loaded");
        return;
    }
    if (auto controller = UIController::Instance()) controller->LoadMainGame(scene);
}

}  // namespace Nilo
