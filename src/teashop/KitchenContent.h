#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/StaticResets.h"
#include "teashop/CustomerData.h"
#include "teashop/UpgradeData.h"

namespace Nilo {

// The tea shop's authored content: the equipment ("content/teashop/equipment.json") and the kinds
// of customer ("content/teashop/customers.json"), read once per run. A broken file or entry is
// logged and left out; when nothing is left, a small built-in kitchen stands in, so a day can
// always be played.
class KitchenContent {
public:
    static constexpr const char* EquipmentFile = "equipment.json";
    static constexpr const char* CustomersFile = "customers.json";

    static const std::vector<std::shared_ptr<const UpgradeData>>& Equipment();
    static const std::vector<std::shared_ptr<const CustomerData>>& Customers();
    // The container's data, or null.
    static std::shared_ptr<const UpgradeData> EquipmentFor(ContainerType type);

    // The readers behind them; `source` names the text in the log lines.
    static std::vector<std::shared_ptr<const UpgradeData>> ReadEquipment(std::string_view json,
                                                                         std::string_view source);
    static std::vector<std::shared_ptr<const CustomerData>> ReadCustomers(std::string_view json,
                                                                          std::string_view source);
    static std::vector<std::shared_ptr<const UpgradeData>> BuiltInEquipment();
    static std::vector<std::shared_ptr<const CustomerData>> BuiltInCustomers();
    static std::filesystem::path Folder();
    // Content given instead of the files' (tests of other kitchens).
    static void Use(std::vector<std::shared_ptr<const UpgradeData>> equipment,
                    std::vector<std::shared_ptr<const CustomerData>> customers);

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

private:
    static inline std::unique_ptr<std::vector<std::shared_ptr<const UpgradeData>>> equipment_;
    static inline std::unique_ptr<std::vector<std::shared_ptr<const CustomerData>>> customers_;
};

}  // namespace Nilo
