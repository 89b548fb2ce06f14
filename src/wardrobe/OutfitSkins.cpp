/*
 * Checks skin names against the enum's name table and maps closet categories to rig folders.
 */
#include "wardrobe/OutfitSkins.h"

namespace Nilo::OutfitSkins {

bool IsSkin(std::string_view name) {
    // The match is on the bare name: "h_bun" passes, "hair/h_bun" does not, and "none" passes as a
    // member.
    for (const auto& entry : engine::EnumNames<Skins>::Members())
        if (entry.name == name) return true;
    return false;
}

std::string NiloSkins::Map(Enums::OutfitCategory category) {
    switch (category) {
        case Enums::OutfitCategory::Outfit:
            return "clothing/";
        case Enums::OutfitCategory::Hair:
            return "hair/";
        case Enums::OutfitCategory::Shoes:
            return "shoes/";
        case Enums::OutfitCategory::Head:
            return "head/";
        case Enums::OutfitCategory::Hand:
            return "hand/";
        case Enums::OutfitCategory::Bag:
            return "bag/";
        default:
            return {};
    }
}

}  // namespace Nilo::OutfitSkins
