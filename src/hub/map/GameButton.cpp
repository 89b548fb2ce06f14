/*
 * Shows one of two buttons and hides the other; a button that is not assigned is skipped.
 */
#include "hub/map/GameButton.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace Nilo {

void GameButton::ShowPlayable(bool playable) {
    if (_PlayBtn) _PlayBtn->gameObject()->SetActive(playable);
    if (_LockedBtn) _LockedBtn->gameObject()->SetActive(!playable);
}

}  // namespace Nilo
