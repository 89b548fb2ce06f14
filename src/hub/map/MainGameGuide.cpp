/*
 * Answers a tap with the click sound and an analytics event, then puts a copy of the guide prefab
 * under the game selector.
 */
#include "hub/map/MainGameGuide.h"

#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "services/Analytics.h"

namespace Nilo {

using namespace engine;

void MainGameGuide::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Open(); });
}

void MainGameGuide::Open() {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
    ::Services::Analytics::Analytics::LogEventWithParams("tap_game_learn_more", {{"game", _Type}});
    auto registry = ReferenceHolder::Instance();
    GameObject* selector = registry ? registry->_GameSelector.get() : nullptr;
    // The tap is already heard and logged here, so a missing guide or selector only means that
    // nothing opens.
    if (!_Guide || !selector) return;
    if (GameObject* guide = Instantiate(_Guide, selector)) guide->SetActive(true);
}

}  // namespace Nilo
