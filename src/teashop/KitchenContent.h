#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/system/StaticResets.h"
#include "teashop/CustomerData.h"
#include "teashop/UpgradeData.h"

namespace Nilo {

// One authored lesson: the object it sits on (a container's name, "Trays" for the tray and its
// cup, "Customers" for the seats), its text and its layout.
struct LessonData {
    std::string id, description, on;
    bool ingredient = false;  // the ingredient hint, whose question is chosen when it starts
    engine::Vec2 cutoutPosition, cutoutSize{200, 200}, popupPosition{0, 260}, handPosition{40, -40};
    bool fullscreenClick = false, highlight = true, showHand = true;
};

// The tea shop's authored content: the equipment ("content/teashop/equipment.json") and the kinds
// of customer ("content/teashop/customers.json"), read once per run. A broken file or entry is
// logged and left out; when nothing is left, a small built-in kitchen stands in, so a day can
// always be played.
class KitchenContent {
public:
    static constexpr const char* EquipmentFile = "equipment.json";
    static constexpr const char* CustomersFile = "customers.json";
    static constexpr const char* LessonsFile = "lessons.json";

    static const std::vector<std::shared_ptr<const UpgradeData>>& Equipment();
    static const std::vector<std::shared_ptr<const CustomerData>>& Customers();
    // The day's lessons in the day controller's order (cup, bin, ingredient, VIP).
    static const std::vector<LessonData>& Lessons();
    static std::vector<LessonData> ReadLessons(std::string_view json, std::string_view source);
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
    static inline std::unique_ptr<std::vector<LessonData>> lessons_;
};

}  // namespace Nilo
