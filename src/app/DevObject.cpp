/*
 * Switches its own object off each time it is enabled.
 */
#include "app/DevObject.h"

#include "platform/engine/GameObject.h"

namespace Nilo {

void DevObject::OnEnable() {
    gameObject()->SetActive(false);
}

}  // namespace Nilo
