#pragma once

#include <string>

namespace Nilo::OutfitSkins {

// The skins Nilo wears, one skin name per slot; "none" is an empty slot.
struct NiloSkins {
    std::string Outfit = "none";
    std::string Hair = "none";
    std::string Shoe = "none";
    std::string Head = "none";
    std::string Hand = "none";
    std::string Bag = "none";

    // Nilo's own outfit, pigtails and boots, nothing else.
    static NiloSkins CreateDefault() {
        return {"o_nilos_outfit", "h_pigtails", "s_nilos_boots", "none", "none", "none"};
    }

    bool operator==(const NiloSkins&) const = default;
};

}  // namespace Nilo::OutfitSkins
