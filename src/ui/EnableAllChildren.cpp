/*
 * Loops over the direct children by index; grandchildren get no call of their own.
 */
#include "ui/EnableAllChildren.h"

#include "platform/engine/GameObject.h"

void EnableAllChildren::OnEnable() {
    engine::GameObject& self = *gameObject();
    for (int i = 0; i < self.childCount(); ++i) self.GetChild(i)->SetActive(true);
}
