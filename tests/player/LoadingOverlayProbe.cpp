/*
 * Creates the loading overlay and reports it as shown only when an instance exists and is active
 * in the hierarchy.
 */
#include "LoadingOverlayProbe.h"

#include "app/LoadingUIManager.h"
#include "platform/engine/GameObject.h"

namespace player_test {

void CreateLoadingOverlay() {
    Nilo::LoadingUIManager::Create();
}

bool LoadingOverlayShown() {
    auto overlay = Nilo::LoadingUIManager::Instance();
    return overlay && overlay->gameObject()->activeInHierarchy();
}

}  // namespace player_test
