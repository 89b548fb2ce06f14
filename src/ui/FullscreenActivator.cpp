/*
 * Pairs an add on enable with a removal on disable; the removal is skipped while quitting, and
 * both tolerate a missing registry.
 */
#include "ui/FullscreenActivator.h"

#include "app/ReferenceHolder.h"

namespace Nilo {

void FullscreenActivator::OnEnable() {
    if (auto registry = ReferenceHolder::Instance()) registry->AddFullScreen(gameObject());
}

void FullscreenActivator::OnDisable() {
    if (ReferenceHolder::isQuitting) return;
    if (auto registry = ReferenceHolder::Instance()) registry->RemoveFullScreen(gameObject());
}

}  // namespace Nilo
