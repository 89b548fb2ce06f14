/*
 * Forwards open and close requests to the overlay manager, and drops them while there is none.
 */
#include "player/LoadingOverlay.h"

#include "app/LoadingUIManager.h"

namespace Nilo {

void LoadingOverlay::Open(std::string_view key) {
    if (auto overlay = LoadingUIManager::Instance()) overlay->Open(key);
}

void LoadingOverlay::Close() {
    if (auto overlay = LoadingUIManager::Instance()) overlay->Close();
}

}  // namespace Nilo
