/*
 * Picks the label on each enable, so a level gained while the object was disabled shows the next
 * time.
 */
#include "ui/ActiveLevelText.h"

#include "app/LocalizationExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "player/GameLevelController.h"

void ActiveLevelText::OnEnable() {
    auto* text = GetComponent<engine::Text>();
    if (!text) return;
    if (Nilo::GameLevelController::IsLastLevelCompleted(_Game)) {
        Nilo::LocalizationExtensions::SetLocalizedText(*text, "generic_no_new_levels");
        return;
    }
    // If GetLevel gives 11, the text gets 12 with _AddOne set and 11 without.
    const int level = Nilo::GameLevelController::GetLevel(_Game) + (_AddOne ? 1 : 0);
    const std::string args[] = {std::to_string(level)};
    Nilo::LocalizationExtensions::SetLocalizedText(*text, _BeginningText, args);
}
