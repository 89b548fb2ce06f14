/*
 * Switches the listed objects to match the developer-tools flag, once, on waking.
 */
#include "app/DebugOnly.h"

#include "app/DevTools.h"
#include "platform/engine/GameObject.h"

namespace Nilo {

void DebugOnly::Awake() {
    for (auto& object : _Objects)
        if (object) object->SetActive(DevTools::on);
}

}  // namespace Nilo
