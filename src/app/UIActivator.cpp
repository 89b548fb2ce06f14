/*
 * Raises the hide and destroy events; _IncludeDeactivate gates the toggle, not OnUIDestroyed.
 */
#include "app/UIActivator.h"

namespace Nilo {

void UIActivator::OnDisable() {
    if (_IncludeDeactivate) OnUIToggled.Invoke();
}

void UIActivator::OnDestroy() {
    OnUIDestroyed.Invoke();
    if (_IncludeDeactivate) OnUIToggled.Invoke();
}

}  // namespace Nilo
