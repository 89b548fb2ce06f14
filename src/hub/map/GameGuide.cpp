/*
 * Wires the guide's close button to Close, which clicks and destroys the whole guide object, so
 * each opening needs a new one.
 */
#include "hub/map/GameGuide.h"

#include "hub/music/MusicController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace Nilo {

void GameGuide::Awake() {
    if (_Close) _Close->onClick.AddListener(*this, [this] { Close(); });
}

void GameGuide::Close() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    engine::Destroy(gameObject());
}

}  // namespace Nilo
