#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

// One show request of the popup presenter, as it waits in the queue.
struct PopupInfo {
    engine::Ref<engine::GameObject> Popup;
    // Dim the screen behind the popup with the shared backdrop, to FadeAmount.
    bool ShowFade = true;
    float FadeAmount = 0.8f;
    // Made from a template for this showing: destroyed when it closes, not just hidden.
    bool WasPrefab = false;
    // The popup canvas's width/height match while it shows; -1 leaves it alone.
    float UIScaler = -1;

    bool operator==(const PopupInfo&) const = default;
};
