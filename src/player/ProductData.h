#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "platform/engine/Event.h"

namespace Nilo {

// A shop product, authored as data. Pictures are asset paths under the assets folder.
class ProductData {
public:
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

    // A reward the shop cannot express as a prize; the scene binds what claiming it does.
    struct CustomPrize {
        std::string customPrizeName;
        std::string icon;
        engine::Event<> onClaim;

        // Raises onClaim, then runs the owning product's additional function.
        void Claim(const ProductData& owner) const;
    };

    virtual ~ProductData() = default;

    std::string productID;
    std::string productName;
    std::string productName_key;
    std::string description;
    std::string description_key;
    bool isVisible = true;
    std::string Icon;
    bool isCustomPrize = false;
    Prize prize;
    std::optional<CustomPrize> customPrize;
    std::function<void()> additionalFunction;  // bound by the scene

    void ExecuteAdditionalFunction() const;
};

}  // namespace Nilo
