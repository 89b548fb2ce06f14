/*
 * Loads the tea shop's equipment, customers and lessons from JSON files and keeps each list after
 * its first use. A reader takes text, checks every entry by itself, and logs and drops the bad
 * ones, so one mistake doesn't cost the whole list. The getters read the file on the first call;
 * for equipment and customers they fall back to a small built-in set when nothing usable was read.
 * Use puts given lists in place of the files, and ResetStatics drops everything so that the next
 * getter call reads again.
 */
#include "teashop/KitchenContent.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace Nilo {

using engine::JsonValue;
using engine::Log;

namespace {

// Gives nullopt for anything that isn't a known name, without a default, so callers can tell a
// wrong value from a valid one and reject the entry.
template <class E>
std::optional<E> ExactName(const JsonValue& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    // Names only: a number that happens to be a member's value is not a name.
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')
        return std::nullopt;
    return engine::EnumNames<E>::Parse(text);
}

// A missing key or a value that isn't a list gives an empty vector. Entries of another type are
// dropped and later ones move up: ["a", 5, "b"] becomes "a", "b". Where the index stands for a
// level, that shifts the levels.
std::vector<std::string> Strings(const JsonValue& object, const char* key) {
    std::vector<std::string> out;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return out;
    for (const auto& entry : *it)
        if (entry.is_string()) out.push_back(entry.get<std::string>());
    return out;
}

// Follows the same rules as Strings: no list gives an empty vector, and entries that aren't
// numbers are dropped without a log line.
template <class T>
std::vector<T> Numbers(const JsonValue& object, const char* key) {
    std::vector<T> out;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return out;
    for (const auto& entry : *it)
        if (entry.is_number()) out.push_back(entry.get<T>());
    return out;
}

// Takes both numbers or neither: [120] or [120, "x"] gives the whole fallback, never a mix of the
// two.
engine::Vec2 Vector(const JsonValue& object, const char* key, engine::Vec2 fallback) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// nullopt means the text can't be used and the reason has been logged. An empty list is a valid
// result and simply yields no entries.
std::optional<JsonValue> ReadList(std::string_view json, std::string_view source) {
    auto parsed = engine::Json::Parse(json);
    if (!parsed.ok()) {
        Log::Error("Tea shop content '" + std::string(source) + "' is not valid JSON (" + parsed.error +
                   "); it is left out");
        return std::nullopt;
    }
    if (!parsed.value.is_array()) {
        Log::Error("Tea shop content '" + std::string(source) + "' holds no list; it is left out");
        return std::nullopt;
    }
    // The move is needed: value is a member of a local, so a plain return would copy the whole
    // tree.
    return std::move(parsed.value);
}

// The entries of a content list that are objects, each with its place for log lines; any other
// entry is logged and left out.
std::vector<std::pair<const JsonValue*, std::string>> Objects(const JsonValue& list, std::string_view source,
                                                              const char* what) {
    std::vector<std::pair<const JsonValue*, std::string>> objects;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string where = std::string(source) + " entry " + std::to_string(i);
        if (!list[i].is_object()) {
            Log::Error(std::string("Tea shop ") + what + ": " + where + " is not an object; skipped");
            continue;
        }
        // Points into the list, so the caller must keep that list alive and unchanged while it
        // uses the result. The readers hold it in a local for the whole loop.
        objects.emplace_back(&list[i], std::move(where));
    }
    return objects;
}

// Returns an empty string on failure, so callers can't tell a missing file from an empty one; only
// the missing one is logged here.
std::string ReadText(const char* file) {
    const auto path = KitchenContent::Folder() / file;
    auto text = engine::Files::ReadAll(path);
    if (!text) {
        Log::Error("Tea shop content '" + path.string() + "' is missing or unreadable");
        return {};
    }
    return *text;
}

// Makes equipment with a single level: one name, one picture and a cost of 0. The picture also
// serves as the one shown on unlocking. Only Tea_Oolong gets a serving count, and its teaScales
// stay empty.
UpgradeData MakeEquipment(ContainerType type, int unlockDay, std::string picture) {
    UpgradeData data;
    data.type = type;
    data.itemName = {engine::EnumNames<ContainerType>::ToName(type)};
    data.unlockDay = unlockDay;
    data.upgradeSprites = {picture};
    data.unlockedUIObj = picture;
    data.upgradeCosts = {0};
    if (type == ContainerType::Tea_Oolong) {
        data.kind = UpgradeData::Kind::Tea;
        data.TeaCounter = {4};
    }
    data.SetKeys();
    return data;
}

}  // namespace

std::filesystem::path KitchenContent::Folder() {
    return engine::Assets::Path("content/teashop");
}

// Keeps the order of the file. An entry is added only after passing every check, so a skipped one
// leaves nothing behind.
std::vector<std::shared_ptr<const UpgradeData>> KitchenContent::ReadEquipment(std::string_view json,
                                                                              std::string_view source) {
    std::vector<std::shared_ptr<const UpgradeData>> out;
    auto list = ReadList(json, source);
    if (!list) return out;
    for (const auto& [object, where] : Objects(*list, source, "equipment")) {
        const JsonValue& entry = *object;
        // A missing type becomes a null value, which ExactName rejects, so it is reported just
        // like an unknown name.
        auto type = ExactName<ContainerType>(entry.value("type", JsonValue()));
        if (!type) {
            Log::Error("Tea shop equipment: " + where + " names no known container; skipped");
            continue;
        }
        auto data = std::make_shared<UpgradeData>();
        data->type = *type;
        data->itemName = Strings(entry, "itemName");
        data->upgradeSprites = Strings(entry, "upgradeSprites");
        data->orderSprites = Strings(entry, "orderSprites");
        data->upgradeSpritesInWindow = Strings(entry, "upgradeSpritesInWindow");
        data->descriptions = Strings(entry, "descriptions");
        data->upgradeCosts = Numbers<int>(entry, "upgradeCosts");
        data->unlockDay = engine::Json::GetInt(entry, "unlockDay", 1);
        data->unlockedUIObj = engine::Json::GetString(entry, "unlockedUIObj");
        // Without a kind the entry counts as plain and keeps the default kind of UpgradeData. A
        // misspelt kind drops the entry instead of turning it into plain equipment.
        const std::string kind = engine::Json::GetString(entry, "kind", "plain");
        if (kind == "machine")
            data->kind = UpgradeData::Kind::CookingMachine;
        else if (kind == "tea")
            data->kind = UpgradeData::Kind::Tea;
        else if (kind != "plain") {
            Log::Error("Tea shop equipment: " + where + " has the unknown kind '" + kind + "'; skipped");
            continue;
        }
        data->CookingTime = Numbers<float>(entry, "CookingTime");
        data->SafeTime = Numbers<float>(entry, "SafeTime");
        data->BurnTime = Numbers<float>(entry, "BurnTime");
        data->TeaCounter = Numbers<int>(entry, "TeaCounter");
        data->UpgradeDescription = engine::Json::GetString(entry, "UpgradeDescription");
        data->teaScales = Numbers<float>(entry, "teaScales");
        data->refillSeconds = static_cast<float>(engine::Json::GetDouble(entry, "refillSeconds", 5));
        // Each point is checked alone: one that isn't a pair of numbers is left out without a log
        // line, and the others stay.
        if (auto at = entry.find("spawnPositions"); at != entry.end() && at->is_array())
            for (const auto& point : *at)
                if (point.is_array() && point.size() == 2 && point[0].is_number() && point[1].is_number())
                    data->spawnPositions.push_back({point[0].get<float>(), point[1].get<float>()});
        // The gauge needs a height for every count from 0 to the largest one: TeaCounter {4, 6}
        // needs 7 heights. With too few, all of them are cleared so that no count can index past
        // the end, but the equipment itself is kept.
        if (data->kind == UpgradeData::Kind::Tea) {
            const int most = data->TeaCounter.empty()
                                 ? 0
                                 : *std::max_element(data->TeaCounter.begin(), data->TeaCounter.end());
            if (static_cast<int>(data->teaScales.size()) < most + 1) {
                Log::Error("Tea shop equipment: " + where + " needs a gauge height for 0 to " +
                           std::to_string(most) + " servings; its gauge stays full");
                data->teaScales.clear();
            }
        }
        // The pictures set the number of levels. Three pictures with two names are skipped, while
        // two pictures with three names pass.
        if (data->upgradeSprites.empty() || data->itemName.size() < data->upgradeSprites.size()) {
            Log::Error("Tea shop equipment: " + where + " needs a picture and a name per level; skipped");
            continue;
        }
        // The first accepted entry of a type wins. Only accepted ones are compared, so an earlier
        // entry that was skipped doesn't block a correct later one.
        if (std::any_of(out.begin(), out.end(), [&](const auto& d) { return d->type == *type; })) {
            Log::Error("Tea shop equipment: " + where + " repeats " +
                       engine::EnumNames<ContainerType>::ToName(*type) + "; skipped");
            continue;
        }
        // front() is valid here because entries without pictures were skipped above.
        if (data->unlockedUIObj.empty()) data->unlockedUIObj = data->upgradeSprites.front();
        data->SetKeys();
        out.push_back(std::move(data));
    }
    return out;
}

// Unlike equipment, a customer with any unknown name is dropped whole. The name is read first
// because the later log lines use it.
std::vector<std::shared_ptr<const CustomerData>> KitchenContent::ReadCustomers(std::string_view json,
                                                                               std::string_view source) {
    std::vector<std::shared_ptr<const CustomerData>> out;
    auto list = ReadList(json, source);
    if (!list) return out;
    for (const auto& [object, where] : Objects(*list, source, "customers")) {
        const JsonValue& entry = *object;
        auto data = std::make_shared<CustomerData>();
        data->customerName = engine::Json::GetString(entry, "customerName");
        if (data->customerName.empty()) {
            Log::Error("Tea shop customers: " + where + " has no name; skipped");
            continue;
        }
        // Gathers the result of all name checks, so parsing runs on to the end and a single log
        // line covers the entry.
        bool ok = true;
        // The default applies only when the key is missing. A value that is present but wrong
        // fails the check instead of falling back to Human.
        auto kind = ExactName<CustomerType>(entry.value("type", JsonValue("Human")));
        ok &= kind.has_value();
        if (kind) data->type = *kind;
        data->customerSprite = engine::Json::GetString(entry, "customerSprite");
        data->customerEmotionPos = Vector(entry, "customerEmotionPos", {});
        data->customerEmotionSize = Vector(entry, "customerEmotionSize", {120, 120});
        data->descriptions = engine::Json::GetString(entry, "descriptions");
        data->unlockDay = engine::Json::GetInt(entry, "unlockDay", 1);
        data->preferenceFoodItemName = engine::Json::GetString(entry, "preferenceFoodItem", "None");
        // "None", also used when the key is missing, means no preference: the lookup is skipped
        // and preferenceFoodItem stays as it was.
        if (data->preferenceFoodItemName != "None") {
            auto food = ExactName<FoodItem>(JsonValue(data->preferenceFoodItemName));
            ok &= food.has_value();
            data->preferenceFoodItem = food;
        }
        auto main = ExactName<ContainerType>(entry.value("preferenceTeaMain", JsonValue("Tea_Oolong")));
        ok &= main.has_value();
        if (main) data->preferenceTeaMain = *main;
        // A missing favourite becomes an empty object and takes the same path, with Oolong as its
        // tea. A value of another type is passed over without failing the customer.
        const JsonValue favourite = entry.value("favourite", JsonValue::object());
        if (favourite.is_object()) {
            auto tea = ExactName<TeaType>(favourite.value("tea", JsonValue("Oolong")));
            ok &= tea.has_value();
            if (tea) data->preferenceTeaOrderTeaType = *tea;
            data->preferenceTeaOrderRequiresMilk = engine::Json::GetBool(favourite, "milk");
            // Out of range amounts are pulled in rather than rejected: 7 becomes 3 and -1 becomes
            // 0.
            data->preferenceTeaOrderIceAmount = std::clamp(engine::Json::GetInt(favourite, "ice"), 0, 3);
            // An unknown topping name fails the customer, but an entry that isn't a string never
            // gets here, since Strings drops it.
            for (const auto& name : Strings(favourite, "toppings")) {
                auto topping = ExactName<Topping>(JsonValue(name));
                ok &= topping.has_value();
                if (topping) data->preferenceTeaOrderTopping.push_back(*topping);
            }
        }
        const JsonValue emotions = entry.value("emotions", JsonValue::object());
        if (emotions.is_object()) {
            for (const auto& [name, look] : emotions.items()) {
                auto emotion = ExactName<Emotion>(JsonValue(name));
                if (!emotion || !look.is_object()) {
                    ok = false;
                    continue;
                }
                // emotions and emotionData are parallel lists: the look at index i belongs to the
                // emotion at index i. Both are pushed together, and a bad entry leaves before
                // either, so they stay in step.
                data->emotions.push_back(*emotion);
                data->emotionData.push_back({engine::Json::GetString(look, "sprite"), Vector(look, "pos", {}),
                                             Vector(look, "size", {120, 120})});
            }
        }
        if (!ok) {
            Log::Error("Tea shop customers: " + where + " (" + data->customerName +
                       ") names an unknown value; skipped");
            continue;
        }
        if (!data->HasAllEmotions()) {
            Log::Error("Tea shop customers: " + where + " (" + data->customerName +
                       ") lacks one of its three moods; skipped");
            continue;
        }
        data->SetKeys();
        out.push_back(std::move(data));
    }
    return out;
}

// A minimal kitchen of five containers, all unlocked on day 1, for when the equipment file yields
// nothing.
std::vector<std::shared_ptr<const UpgradeData>> KitchenContent::BuiltInEquipment() {
    using C = ContainerType;
    std::vector<std::shared_ptr<const UpgradeData>> out;
    for (auto [type, picture] :
         {std::pair{C::Cups, "teashop/equipment/cups_0"}, std::pair{C::Trays, "teashop/equipment/trays_0"},
          std::pair{C::Milk, "teashop/equipment/milk_0"},
          std::pair{C::Tea_Oolong, "teashop/equipment/tea_oolong_0"},
          std::pair{C::Trash_Can, "teashop/equipment/trash_can_0"}})
        out.push_back(std::make_shared<UpgradeData>(MakeEquipment(type, 1, picture)));
    return out;
}

std::vector<std::shared_ptr<const CustomerData>> KitchenContent::BuiltInCustomers() {
    auto data = std::make_shared<CustomerData>();
    data->customerName = "Mira";
    data->customerSprite = "teashop/customers/mira";
    data->customerEmotionPos = {0, 150};
    // The faces below must follow this same order, since mood and look are matched by index.
    data->emotions = {Emotion::Normal, Emotion::Happy, Emotion::Sad};
    for (const char* face :
         {"teashop/customers/face_normal", "teashop/customers/face_happy", "teashop/customers/face_sad"})
        data->emotionData.push_back({face, {0, 150}, {150, 110}});
    data->SetKeys();
    return {data};
}

// A null equipment_ means not loaded yet. The result is kept even when it is the built-in set, so
// a broken file is read and logged only once. The returned reference is valid until Use or
// ResetStatics replaces the list.
const std::vector<std::shared_ptr<const UpgradeData>>& KitchenContent::Equipment() {
    if (!equipment_) {
        const std::string text = ReadText(EquipmentFile);
        // Empty text skips the reader, which would otherwise log a second error about invalid JSON
        // for a file already reported as missing.
        auto read = text.empty() ? decltype(BuiltInEquipment()){} : ReadEquipment(text, EquipmentFile);
        if (read.empty()) {
            Log::Error("Tea shop equipment: nothing could be read; the built-in kitchen stands in");
            read = BuiltInEquipment();
        }
        equipment_ = std::make_unique<std::vector<std::shared_ptr<const UpgradeData>>>(std::move(read));
    }
    return *equipment_;
}

// Loads and keeps its list in the same way as Equipment, and the same limit on the returned
// reference applies.
const std::vector<std::shared_ptr<const CustomerData>>& KitchenContent::Customers() {
    if (!customers_) {
        const std::string text = ReadText(CustomersFile);
        auto read = text.empty() ? decltype(BuiltInCustomers()){} : ReadCustomers(text, CustomersFile);
        if (read.empty()) {
            Log::Error("Tea shop customers: nothing could be read; the built-in customer stands in");
            read = BuiltInCustomers();
        }
        customers_ = std::make_unique<std::vector<std::shared_ptr<const CustomerData>>>(std::move(read));
    }
    return *customers_;
}

// Searches the current list, loading it if needed, and gives nullptr for a type it doesn't hold.
// The shared pointer stays valid after the list is replaced.
std::shared_ptr<const UpgradeData> KitchenContent::EquipmentFor(ContainerType type) {
    for (const auto& data : Equipment())
        if (data->type == type) return data;
    return nullptr;
}

// Takes the lists as they are, without checks or fallback: an empty list stays empty, because the
// getters look only at whether a list is set. Lessons are not affected.
void KitchenContent::Use(std::vector<std::shared_ptr<const UpgradeData>> equipment,
                         std::vector<std::shared_ptr<const CustomerData>> customers) {
    equipment_ = std::make_unique<std::vector<std::shared_ptr<const UpgradeData>>>(std::move(equipment));
    customers_ = std::make_unique<std::vector<std::shared_ptr<const CustomerData>>>(std::move(customers));
}

std::vector<LessonData> KitchenContent::ReadLessons(std::string_view json, std::string_view source) {
    std::vector<LessonData> out;
    auto list = ReadList(json, source);
    if (!list) return out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const JsonValue& entry = (*list)[i];
        LessonData lesson;
        // An entry that isn't an object leaves id and on empty, so the check below rejects it with
        // the same message.
        if (entry.is_object()) {
            lesson.id = engine::Json::GetString(entry, "id");
            lesson.on = engine::Json::GetString(entry, "on");
        }
        if (lesson.id.empty() || lesson.on.empty()) {
            Log::Error("Tea shop lessons: " + std::string(source) + " entry " + std::to_string(i) +
                       " needs an id and the object it sits on; skipped");
            continue;
        }
        lesson.description = engine::Json::GetString(entry, "description");
        lesson.ingredient = engine::Json::GetBool(entry, "ingredient", false);
        // The defaults of LessonData serve as fallbacks here, so a missing or malformed pair
        // leaves the field unchanged.
        lesson.cutoutPosition = Vector(entry, "cutoutPosition", lesson.cutoutPosition);
        lesson.cutoutSize = Vector(entry, "cutoutSize", lesson.cutoutSize);
        lesson.popupPosition = Vector(entry, "popupPosition", lesson.popupPosition);
        lesson.handPosition = Vector(entry, "handPosition", lesson.handPosition);
        lesson.fullscreenClick = engine::Json::GetBool(entry, "fullscreenClick", false);
        lesson.highlight = engine::Json::GetBool(entry, "highlight", true);
        lesson.showHand = engine::Json::GetBool(entry, "showHand", true);
        out.push_back(std::move(lesson));
    }
    return out;
}

// Has no built-in set: a missing or broken file gives an empty list, which is kept like any other
// and not read again until ResetStatics.
const std::vector<LessonData>& KitchenContent::Lessons() {
    if (!lessons_) {
        const std::string path = (Folder() / LessonsFile).string();
        lessons_ = std::make_unique<std::vector<LessonData>>(ReadLessons(ReadText(LessonsFile), path));
    }
    return *lessons_;
}

// Frees the lists, so references from the getters must not be used afterwards. Lists set through
// Use go too, and the next call reads the files.
void KitchenContent::ResetStatics() {
    lessons_.reset();
    equipment_.reset();
    customers_.reset();
}

}  // namespace Nilo
