#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"
#include "player/BaseContentRecord.h"

namespace Nilo {

// A decoration slot of one of the decorated places, with the options it can take.
class DecorationItem : public BaseContentRecord {
public:
    struct VariationInfo {
        std::string variationName;  // localization key
        std::string guid;           // the option id the profile stores
        std::string variationIcon;
        int price = 0;
        Enums::ItemPurchaseType purchaseType = Enums::ItemPurchaseType::None;
    };

    std::string setName;  // localization key
    std::string setIcon;
    std::vector<VariationInfo> variations;
};

}  // namespace Nilo
