/*
 * Logs an analytics event when it wakes, and on GS starts the game selector for lilypad jump and
 * hides itself.
 */
#include "actiongames/FrogSlingPopup.h"

#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "services/Analytics.h"

namespace Nilo {

void FrogSlingPopup::Awake() {
    Services::Analytics::Analytics::LogEventWithParams("screen_interstitial", {{"type", "new_lilypad_jump"}});
}

void FrogSlingPopup::GS() {
    // The routine runs on the registry rather than on this popup, which is switched off straight
    // afterwards.
    if (auto registry = ReferenceHolder::Instance())
        registry->StartRoutine(
            registry->OpenGameSelector(Enums::MainGames::LilypadJump, 2, false, false, nullptr));
    gameObject()->SetActive(false);
}

}  // namespace Nilo
