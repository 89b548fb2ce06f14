#pragma once

#include <string>

#include "app/Enums.h"
#include "wardrobe/OutfitBase.h"

namespace Nilo {

// One wearable piece: the slot it fills and the skeleton skin it puts on.
class OutfitPiece : public OutfitBase {
public:
    Enums::OutfitCategory Category = Enums::OutfitCategory::None;
    // When set, the piece's closet toggle joins this category's group instead of its own.
    Enums::OutfitCategory ParentCategory = Enums::OutfitCategory::None;
    std::string Skin;  // the skin's name, as the worn skins store it
};

}  // namespace Nilo
