/*
 * Connects the play button in Awake, so that a press plays the click sound and hands _Type to
 * UIController, skipping either step if its controller is absent.
 */
#include "hub/map/WordGameButton.h"

#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"

namespace Nilo {

void WordGameButton::Awake() {
    if (_PlayBtn) _PlayBtn->onClick.AddListener(*this, [this] { Play(); });
}

void WordGameButton::Play() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    if (auto controller = UIController::Instance()) controller->GotoWordScene(_Type);
}

}  // namespace Nilo
