#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Nilo {

class ProductData;

// The shop's remote texts: the setting "shop_iap" is an object whose array "free" names freebie
// rows by "bundle_id" and gives each its name, description, their keys and its visibility. Rows
// built afterwards show the new values.
class IapShopManager {
public:
    // Each well-formed entry overwrites all five fields of the first record with its id (a key it
    // lacks leaves the text empty and the row hidden). An entry with a mistyped member is logged
    // and skipped; text that holds no "free" array changes nothing.
    static void Initialize(std::string_view json, const std::vector<std::shared_ptr<ProductData>>& records);
};

}  // namespace Nilo
