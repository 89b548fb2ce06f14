#include "player/Toy.h"

#include "platform/system/Text.h"

namespace Nilo {

std::vector<std::string> Toy::CreateDescriptionStrings() const {
    return {"toy_" + engine::Text::Replace(engine::Text::ToLower(ItemName), " ", "_")};
}

void Toy::SetKeys() {
    LocalizationNameKey = CreateDescriptionStrings().front();
}

}  // namespace Nilo
