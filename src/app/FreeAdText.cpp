/*
 * Writes the icon and localized word into the object's own Text, which stays untouched without a
 * localization manager.
 */
#include "app/FreeAdText.h"

#include "app/LocalizationManager.h"
#include "platform/engine/ui/Text.h"

namespace Nilo {

void FreeAdText::Awake() {
    auto* text = GetComponent<engine::Text>();
    auto manager = LocalizationManager::Instance();
    if (text && manager)
        text->SetText("<sprite=3> " + manager->GetLocalizedValue("generic_free").value_or(""));
}

}  // namespace Nilo
