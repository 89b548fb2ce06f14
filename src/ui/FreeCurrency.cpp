/*
 * Checks the children on a repeating call while enabled. Finding none active, it deactivates its
 * own object, and OnDisable then ends the checks.
 */
#include "ui/FreeCurrency.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/DOVirtual.h"

void FreeCurrency::OnEnable() {
    check_ = engine::DOVirtual::RepeatingCall(0.05f, 1.0f, [this] { Check(); }).SetTarget(this);
}

void FreeCurrency::Check() {
    engine::GameObject& self = *gameObject();
    for (int i = 0; i < self.childCount(); ++i)
        if (self.GetChild(i)->activeInHierarchy()) return;
    self.SetActive(false);
}
