/*
 * Creates the loading overlay and reports it shown only while an instance exists and its object is
 * active in the hierarchy.
 */
#include "support/LoadingOverlayProbe.h"

#include "app/LoadingUIManager.h"
#include "platform/engine/GameObject.h"

namespace testing_support {

void CreateLoadingOverlay() {
    Nilo::LoadingUIManager::Create();
}

bool LoadingOverlayShown() {
    auto overlay = Nilo::LoadingUIManager::Instance();
    return overlay && overlay->gameObject()->activeInHierarchy();
}

}  // namespace testing_support
