/*
 * Opens the tea-shop screen from the prefab in the reference holder and hides the game selector
 * behind it.
 */
#include "teashop/CookingPopup.h"

#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"

namespace Nilo {

using namespace engine;

// Returns null when the registry, the UI controller or the prefab is missing, or when the
// controller creates nothing. A missing main canvas is no failure: the parent is then passed as
// null.
GameObject* CookingPopup::CreateScreen() {
    auto registry = ReferenceHolder::Instance();
    auto controller = UIController::Instance();
    if (!registry || !controller || !registry->_VodirivAdiro) {
        Log::Error("Tea shop: there is no tea-shop screen to open");
        return nullptr;
    }
    RectTransform* parent =
        registry->_MainCanvas ? RectTransform::Of(registry->_MainCanvas->gameObject()) : nullptr;
    GameObject* screen =
        controller->CreateUIPrefab(registry->_VodirivAdiro, Enums::GameState::WordPuzzle, parent);
    if (screen) {
        screen->SetAsLastSibling();
        screen->SetActive(true);
    }
    return screen;
}

// The selector is hidden only after the screen exists, so a failed opening leaves the player with
// the selector.
void CookingPopup::CreateKitchen() {
    if (!CreateScreen()) return;
    if (auto registry = ReferenceHolder::Instance(); registry && registry->_GameSelector)
        registry->_GameSelector->SetActive(false);
}

}  // namespace Nilo
