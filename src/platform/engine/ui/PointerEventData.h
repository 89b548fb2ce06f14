#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/RaycastResult.h"

namespace engine {

// One pointer as the UI sees it, handed to every pointer handler.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;  // since the pointer's previous event
    Vec2 pressPosition;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;          // the object under the pointer
    Ref<GameObject> pointerPress;          // the handler that took the press
    Ref<GameObject> rawPointerPress;       // the object that was pressed
    Ref<GameObject> pointerDrag;           // the drag handler
    std::vector<Ref<GameObject>> hovered;  // the entered objects, the hit one and its parents
    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    double clickTime = 0;
    bool used = false;

    void Use() { used = true; }
};

}  // namespace engine
