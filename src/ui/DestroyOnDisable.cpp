#include "ui/DestroyOnDisable.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"

void DestroyOnDisable::OnDisable() {
    // Everything goes anyway when the game quits.
    if (!Nilo::ReferenceHolder::isQuitting) engine::Destroy(gameObject());
}
