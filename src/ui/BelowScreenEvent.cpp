/*
 * Checks each frame how far the object is below the screen's bottom edge, and sets `actioned`
 * before calling the action.
 */
#include "ui/BelowScreenEvent.h"

#include "app/Config.h"
#include "platform/engine/GameObject.h"

void BelowScreenEvent::Update() {
    if (_DoOnlyOnce && actioned) return;
    // With the bottom at -5 and an offset of 1, an object at y -6 does not fire yet, one at -6.5
    // does.
    if (Nilo::Config::Screen::worldYBottom <= transform().position().y + _Offset) return;
    actioned = true;
    if (_Action) _Action();
}
