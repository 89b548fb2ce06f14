#pragma once

#include <string>
#include <vector>

#include "app/Enums.h"

namespace Nilo {

// A shop product, authored as data.
struct ProductData {
    // One group of a product's rewards: hint kinds, then currencies, with their amounts.
    struct EnumHolder {
        std::vector<Enums::Hint> prizeHint;
        std::vector<Enums::Currency> prizeCurrency;
        std::vector<int> quantity;
    };

    struct Prize {
        bool overrideTitle = false;
        std::string title;
        bool overrideDescription = false;
        std::string description;
        std::vector<EnumHolder> types;
    };
};

}  // namespace Nilo
