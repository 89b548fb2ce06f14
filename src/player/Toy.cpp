/*
 * Derives a toy's localization key from its ItemName; after a change of name SetKeys has to run
 * again.
 */
#include "player/Toy.h"

#include "platform/system/Strings.h"

namespace Nilo {

std::vector<std::string> Toy::CreateDescriptionStrings() const {
    return {"toy_" + engine::Strings::Replace(engine::Strings::ToLower(ItemName), " ", "_")};
}

void Toy::SetKeys() {
    LocalizationNameKey = CreateDescriptionStrings().front();
}

}  // namespace Nilo
