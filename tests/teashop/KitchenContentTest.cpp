// The kitchen's authored content and its readers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/StaticResets.h"
#include "support/TempDir.h"
#include "teashop/KitchenContent.h"

namespace {

using namespace Nilo;
using C = ContainerType;

// Runs the kitchen's readers against the shipped assets or against texts made up in a test, with
// the log captured so that skipped entries can be seen.
class KitchenContentTest : public ::testing::Test {
protected:
    KitchenContentTest() { engine::StaticResets::ResetAll(); }
    ~KitchenContentTest() override { engine::StaticResets::ResetAll(); }

    // A repeated type would overwrite its earlier entry here, so the size of the map is the number
    // of different containers. Looking up a missing one with [] adds a null pointer.
    static std::map<C, std::shared_ptr<const UpgradeData>> ByType() {
        std::map<C, std::shared_ptr<const UpgradeData>> out;
        for (const auto& data : KitchenContent::Equipment()) out[data->type] = data;
        return out;
    }
    // Pictures are named without an extension, and either kind of file will do.
    static bool PictureExists(const std::string& name) {
        return std::filesystem::exists(engine::Assets::Path(name + ".svg")) ||
               std::filesystem::exists(engine::Assets::Path(name + ".png"));
    }
    // The key is the text before the first comma, or the whole line when there is none. A file
    // that does not open gives an empty set, and then every key looked up is reported as missing.
    static std::set<std::string> TextKeys() {
        std::set<std::string> keys;
        std::ifstream in(engine::Assets::Path("localization/en.csv"));
        for (std::string line; std::getline(in, line);) keys.insert(line.substr(0, line.find(',')));
        return keys;
    }
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so the capture also spans both resets.
    engine::LogCapture log;
};

// Checks the shipped content against what the order code takes for granted, so that an edit to the
// data files fails here and not as an order nobody can serve.
TEST_F(KitchenContentTest, TheShippedKitchenKeepsTheRulesTheOrdersRelyOn) {
    auto kitchen = ByType();
    // Fatal, because the lookups below follow the pointers without testing them.
    ASSERT_EQ(kitchen.size(), 18u) << "every container once";
    // Broken entries are skipped with an error in the log, so a count of 0 shows that nothing was
    // dropped on the way.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    for (C first : {C::Cups, C::Trays, C::Milk, C::Tea_Oolong, C::Trash_Can})
        EXPECT_EQ(kitchen[first]->unlockDay, 1) << engine::EnumNames<C>::ToName(first);
    // The fixed order of day 2 asks for ice and the one of day 3 for tapioca, so these boxes may
    // not come later than that.
    EXPECT_LE(kitchen[C::IceBox]->unlockDay, 2);
    EXPECT_LE(kitchen[C::ToppingBox_Tapioca]->unlockDay, 3);
    // A strawberry liking pours matcha or thai, so both should be there when the box is.
    EXPECT_GE(kitchen[C::ToppingBox_Strawberry]->unlockDay, kitchen[C::Tea_Matcha]->unlockDay);
    EXPECT_GE(kitchen[C::ToppingBox_Strawberry]->unlockDay, kitchen[C::Tea_Thai]->unlockDay);
    const int firstTea = std::min({kitchen[C::Tea_Oolong]->unlockDay, kitchen[C::Tea_Thai]->unlockDay,
                                   kitchen[C::Tea_Matcha]->unlockDay});
    const auto keys = TextKeys();
    for (const auto& [type, data] : kitchen) {
        const std::string name = engine::EnumNames<C>::ToName(type);
        EXPECT_LE(data->unlockDay, 30) << name;
        EXPECT_TRUE(data->Levels() == 2 || data->Levels() == 3) << name;
        // There is one price for each level, and the price at an index is what it costs to reach
        // that level. Level 0 is where a container starts and so costs nothing; prices may stay
        // equal from one level to the next but not fall.
        ASSERT_EQ(static_cast<int>(data->upgradeCosts.size()), data->Levels()) << name;
        EXPECT_EQ(data->upgradeCosts[0], 0) << name;
        EXPECT_TRUE(std::is_sorted(data->upgradeCosts.begin(), data->upgradeCosts.end())) << name;
        for (const auto& picture : data->upgradeSprites) EXPECT_TRUE(PictureExists(picture)) << picture;
        for (const auto& picture : data->orderSprites) EXPECT_TRUE(PictureExists(picture)) << picture;
        for (const auto& key : data->localizationNameKeys) EXPECT_TRUE(keys.count(key)) << key;
        for (const auto& key : data->localizationDescriptionKeys) EXPECT_TRUE(keys.count(key)) << key;
        if (data->kind == UpgradeData::Kind::Tea) {
            EXPECT_EQ(static_cast<int>(data->TeaCounter.size()), data->Levels());
        }
        if (data->kind == UpgradeData::Kind::CookingMachine) {
            EXPECT_EQ(static_cast<int>(data->CookingTime.size()), data->Levels());
            EXPECT_TRUE(keys.count(data->UpgradeDescription)) << data->UpgradeDescription;
        }
    }
    // The keys follow the container's name and the level, counted from 0: the first name of the
    // cups is level 0, and the last description of oolong is level 2, its third level.
    EXPECT_EQ(kitchen[C::Cups]->localizationNameKeys.front(), "cups_0_title");
    EXPECT_EQ(kitchen[C::Tea_Oolong]->localizationDescriptionKeys.back(), "tea_oolong_2_description");

    std::vector<int> days;
    for (const auto& customer : KitchenContent::Customers()) {
        days.push_back(customer->unlockDay);
        EXPECT_TRUE(customer->HasAllEmotions()) << customer->customerName;
        EXPECT_TRUE(PictureExists(customer->customerSprite)) << customer->customerName;
        for (const auto& mood : customer->emotionData) EXPECT_TRUE(PictureExists(mood.emotionSprite));
        EXPECT_TRUE(keys.count(customer->LocalizationNameKey)) << customer->LocalizationNameKey;
        EXPECT_TRUE(keys.count(customer->LocalizationDescriptionKey)) << customer->LocalizationDescriptionKey;
        // A tea is there before any liking for a container shows in an order.
        EXPECT_GE(kitchen[customer->preferenceTeaMain]->unlockDay, firstTea) << customer->customerName;
    }
    // Compares the customers in their listed order, so this fixes both their days and their
    // sequence. A customer added or moved has to be entered here, and tests that count on a day
    // with or without a newcomer depend on it too.
    EXPECT_EQ(days, (std::vector<int>{1, 1, 4, 8, 13, 20}));
    for (int i = 1; i <= 25; ++i) EXPECT_TRUE(keys.count("customer_happy_" + std::to_string(i)));
}

// Each row is one broken text with the number of entries that survive and a part of the message. A
// text that cannot be read as a list loses everything; a broken entry inside a list costs that
// entry alone.
TEST_F(KitchenContentTest, BrokenEntriesAreLoggedAndSkipped) {
    struct Case {
        const char* json;
        std::size_t kept;
        const char* logged;
    };
    // The type "10" is refused although it looks like an enum number: names are accepted, numbers
    // in quotes are not. In the last row three entries leave one, as the second Cups and the bare
    // 7 are both dropped.
    const Case equipment[] = {
        {"{not json", 0, "not valid JSON"},
        {R"({"type": "Cups"})", 0, "holds no list"},
        {R"([{"type": "Straws", "itemName": ["a"], "upgradeSprites": ["x"]}])", 0, "no known container"},
        {R"([{"type": "10", "itemName": ["a"], "upgradeSprites": ["x"]}])", 0, "no known container"},
        {R"([{"type": "Cups", "itemName": ["a"], "upgradeSprites": []}])", 0,
         "a picture and a name per level"},
        {R"([{"type": "Cups", "kind": "oven", "itemName": ["a"], "upgradeSprites": ["x"]}])", 0,
         "unknown kind"},
        {R"([{"type": "Cups", "itemName": ["a"], "upgradeSprites": ["x"]},
             {"type": "Cups", "itemName": ["b"], "upgradeSprites": ["y"]}, 7])",
         1, "repeats Cups"},
    };
    for (const Case& c : equipment) {
        // Cleared for each row, so that the message found below belongs to this text and not to an
        // earlier one.
        log.Clear();
        EXPECT_EQ(KitchenContent::ReadEquipment(c.json, "test").size(), c.kept) << c.json;
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.json;
    }
    // A fragment without outer braces, to be spliced into a customer entry. With all three moods
    // present, the value named in the row is what makes the entry fail. The first row leaves it
    // out, as its missing mood is the point.
    const std::string moods =
        R"("emotions": {"Normal": {"sprite": "n"}, "Happy": {"sprite": "h"}, "Sad": {"sprite": "s"}})";
    struct CustomerCase {
        std::string json;
        std::size_t kept;
        const char* logged;
    };
    const CustomerCase customers[] = {
        {R"([{"customerName": "A", "emotions": {"Normal": {}, "Happy": {}}}])", 0,
         "lacks one of its three moods"},
        {R"([{"customerName": "A", "type": "Robot", )" + moods + "}]", 0, "unknown value"},
        {R"([{"customerName": "A", "preferenceTeaMain": "Straws", )" + moods + "}]", 0, "unknown value"},
        {R"([{"customerName": "A", "preferenceFoodItem": "Cake", )" + moods + "}]", 0, "unknown value"},
        {R"([{"customerName": "", )" + moods + "}]", 0, "has no name"},
    };
    for (const CustomerCase& c : customers) {
        log.Clear();
        EXPECT_EQ(KitchenContent::ReadCustomers(c.json, "test").size(), c.kept) << c.json;
        EXPECT_TRUE(log.Contains(c.logged, engine::LogLevel::Error)) << c.json;
    }
    auto good = KitchenContent::ReadCustomers(
        R"([{"customerName": "Big Bo", "preferenceFoodItem": "Waffle", )" + moods + "}]", "test");
    ASSERT_EQ(good.size(), 1u);
    // The name key is made from the customer's name, in small letters and without the space: "Big
    // Bo" becomes "bigbo".
    EXPECT_EQ(good[0]->preferenceFoodItem, FoodItem::Waffle);
    EXPECT_EQ(good[0]->LocalizationNameKey, "customer_bigbo_title");
    // 7 is outside the moods, and asking for it throws instead of giving back some other mood.
    EXPECT_THROW(KitchenContent::BuiltInCustomers()[0]->GetEmotion(static_cast<Emotion>(7)),
                 std::invalid_argument);
}

// The two files fail in different ways: the equipment is a valid list with no usable entry, the
// customers are not JSON at all. Both have to end in the built-in content, which must be enough to
// play with.
TEST_F(KitchenContentTest, AKitchenWithNothingReadableFallsBackToTheBuiltInOne) {
    testing_support::TempDir assets("tambrel-kitchen");
    std::filesystem::create_directories(assets.path() / "content/teashop");
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the kitchen reads it.
    std::ofstream(assets.path() / "content/teashop/equipment.json") << "[1, 2, 3]";
    std::ofstream(assets.path() / "content/teashop/customers.json") << "{broken";
    engine::Assets::SetFolder(assets.path());
    std::set<C> types;
    for (const auto& data : KitchenContent::Equipment()) types.insert(data->type);
    // These are the five containers that the shipped kitchen unlocks on day 1.
    EXPECT_EQ(types, (std::set<C>{C::Cups, C::Trays, C::Milk, C::Tea_Oolong, C::Trash_Can}));
    ASSERT_EQ(KitchenContent::Customers().size(), 1u);
    EXPECT_TRUE(KitchenContent::Customers()[0]->HasAllEmotions());
    EXPECT_TRUE(log.Contains("built-in kitchen", engine::LogLevel::Error));
    // The asset folder is a shared setting, put back here while the temporary folder still exists.
    engine::Assets::ClearFolder();
}

}  // namespace
