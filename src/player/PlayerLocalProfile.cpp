/*
 * Turns the device-only profile into JSON and back, one member at a time, so a bad member costs no
 * more than itself. Tables of key and member drive both directions: Serialize and Deserialize walk
 * the same ones, and members that need more care have a pair of helpers or a line in each method.
 * Stored text enters through DeserializeText, which parses it and hands the result to Deserialize.
 * Deserialize lays the record over the values already in the object, so it belongs on a newly
 * built one. Changing the hand through SetRightHanded raises an event, while reading it from a
 * record sets the member directly.
 */
#include "player/PlayerLocalProfile.h"

#include <span>
#include <type_traits>

#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/RecordReading.h"
#include "player/SavedDate.h"

namespace Nilo {
namespace {

using engine::Json;
using engine::JsonValue;

// Fixes the record type, so the tables below name just the member type. Inside this unnamed
// namespace it hides the two-parameter Nilo::Field.
template <class T>
using Field = Nilo::Field<PlayerLocalProfile, T>;

// The scalars before the hand, and those after it, in the order they are written.
constexpr Field<int> kCounters[] = {
    {"_ClosetVersion", &PlayerLocalProfile::_ClosetVersion},
    {"_MapVisits", &PlayerLocalProfile::_MapVisits},
    {"_BalloonsShown", &PlayerLocalProfile::_BalloonsShown},
};
// The flags are split in two tables because the hand is written between them. _RightHanded is
// private, so a table at namespace scope cannot take its address, and Serialize and Deserialize
// handle it themselves.
constexpr Field<bool> kFlagsBeforeHand[] = {
    {"_GameCenter", &PlayerLocalProfile::_GameCenter},
    {"_StreakAwardPending", &PlayerLocalProfile::_StreakAwardPending},
};
// The quoted keys are what saved records hold. A changed key makes the value in an existing record
// look absent, and the flag falls back to its default.
constexpr Field<bool> kShownFlags[] = {
    {"facebookShown", &PlayerLocalProfile::facebookShown},
    {"discordShown", &PlayerLocalProfile::discordShown},
    {"rateUsShown", &PlayerLocalProfile::rateUsShown},
    {"instagramShown", &PlayerLocalProfile::instagramShown},
    {"xShown", &PlayerLocalProfile::xShown},
    {"freeBonusDone", &PlayerLocalProfile::freeBonusDone},
    {"newLilypadJump", &PlayerLocalProfile::newLilypadJump},
};

// An unset date has no key in the JSON at all, so the reader takes a missing key as "not set" and
// not as "keep what is there".
constexpr Field<std::optional<engine::DateTime>> kDates[] = {
    {"_StreakCompletedShownToday", &PlayerLocalProfile::_StreakCompletedShownToday},
    {"_DayStreakCompletedShownToday", &PlayerLocalProfile::_DayStreakCompletedShownToday},
    {"_RateUsShownTime", &PlayerLocalProfile::_RateUsShownTime},
};

// Stores enumerators by name and in queue order, so renumbering the enum leaves saved queues
// readable, while renaming an enumerator does not.
template <class Enum>
JsonValue WriteNames(const std::vector<Enum>& values) {
    JsonValue json = JsonValue::array();
    for (Enum value : values) json.push_back(engine::EnumNames<Enum>::ToName(value));
    return json;
}

// The rotation queues: only a non-empty array is read. The capsule machine's lucky box was once
// called the lucky dip; older queues still name it so.
template <class Enum>
void ReadQueue(const JsonValue& json, std::string_view key, std::string_view enumName,
               std::vector<Enum>& queue) {
    // Indexing a const JSON object cannot add a missing key, so the key must be known to exist
    // before the next line reads it.
    if (!RecordReading::Has(json, key)) return;
    const JsonValue& array = json[std::string(key)];
    // An empty array is treated like a missing one: the queue stays as it was.
    if (!array.is_array() || array.empty()) return;
    for (const JsonValue& element : array) {
        const std::string text = RecordReading::TextOf(element);
        if (auto value = engine::EnumNames<Enum>::Parse(text)) {
            queue.push_back(*value);
            continue;
        }
        engine::Log::Warning("Warning: '" + Json::Dump(element) + "' is not a valid " +
                             std::string(enumName) + " value.");
        // Compiled for the gacha queue alone, as LuckyBox belongs to that enum and would not fit a
        // queue of another type. A stored ["LuckyDip"] thus becomes one LuckyBox entry, at the
        // place the old name had.
        if constexpr (std::is_same_v<Enum, Enums::GachaponGames>)
            if (text == "LuckyDip") queue.push_back(Enums::GachaponGames::LuckyBox);
    }
}

// Members of the wrong JSON type are skipped; so are notice keys that name no container.
template <class Key, class Value>
void ReadMap(const JsonValue& json, std::string_view key, OrderedMap<Key, Value>& map) {
    // Cleared before the key is looked up, so a record without this map leaves it empty and no
    // older entries mix with those read.
    map.Clear();
    const JsonValue* object = RecordReading::Object(json, key);
    if (!object) return;
    for (const auto& [name, value] : object->items()) {
        std::optional<Value> read;
        if constexpr (std::is_same_v<Value, bool>) {
            if (value.is_boolean()) read = value.template get<bool>();
        } else {
            // A count has to be a JSON integer: 3 is read, while 3.0 and "3" are skipped with a
            // warning.
            if (value.is_number_integer()) read = Json::GetInt(*object, name);
        }
        if (!read) {
            engine::Log::Warning("\"" + std::string(key) + "\" member '" + name + "' is " +
                                 value.type_name() + "; skipped");
            continue;
        }
        // Text keys are taken as they stand. Enum keys must parse, and one that does not costs
        // only its own member, not the rest of the map.
        if constexpr (std::is_same_v<Key, std::string>) {
            map.Set(name, *read);
        } else if (auto member = engine::EnumNames<Key>::Parse(name)) {
            map.Set(*member, *read);
        } else {
            engine::Log::Warning("\"" + std::string(key) + "\" member '" + name +
                                 "' names no container; skipped");
        }
    }
}

// An empty map gives {} and is still written, so the key is present in the output of Serialize
// even before the first entry.
template <class Key, class Value>
JsonValue WriteMap(const OrderedMap<Key, Value>& map) {
    JsonValue json = JsonValue::object();
    for (const auto& [key, value] : map) {
        if constexpr (std::is_same_v<Key, std::string>)
            json[key] = value;
        else
            json[engine::EnumNames<Key>::ToName(key)] = value;
    }
    return json;
}

}  // namespace

// Setting the hand it already has raises nothing. The member is stored before the event goes out,
// so a handler that asks RightHanded() gets the new hand.
void PlayerLocalProfile::SetRightHanded(bool rightHanded) {
    if (rightHanded == _RightHanded) return;
    _RightHanded = rightHanded;
    OnRightHandedChanged.Raise(rightHanded);
}

int PlayerLocalProfile::GetAdCount(std::string_view productId) const {
    return _AdCounts.Get(std::string(productId));
}

// The count replaces the old one and is not added to it: setting 3 and then 4 leaves 4. A product
// already listed keeps its place in the map.
void PlayerLocalProfile::SetAdCount(std::string_view productId, int count) {
    _AdCounts.Set(std::string(productId), count);
}

JsonValue PlayerLocalProfile::Serialize() const {
    JsonValue json = JsonValue::object();
    json["firstGacha"] = firstGacha;
    WriteFields<PlayerLocalProfile, int>(json, *this, kCounters);
    WriteFields<PlayerLocalProfile, bool>(json, *this, kFlagsBeforeHand);
    json["_RightHanded"] = _RightHanded;
    WriteFields<PlayerLocalProfile, bool>(json, *this, kShownFlags);
    // Widening to double is exact, so narrowing it again gives the same float, though the text can
    // look longer: 0.3f is written as 0.30000001192092896.
    json["_WordSearchOpacity"] = static_cast<double>(_WordSearchOpacity);
    json["studioMiniPlayerShuffle"] = studioMiniPlayerShuffle;
    json["_LastMapLocation"] = engine::EnumNames<Enums::MapLocations>::ToName(_LastMapLocation);
    json["interstitialQueueOrder"] = WriteNames(interstitialQueueOrder);
    json["gachaQueueOrder"] = WriteNames(gachaQueueOrder);
    json["_AdCounts"] = WriteMap(_AdCounts);
    json["_CookingUnlocksShown"] = WriteMap(_CookingUnlocksShown);
    json["_CustomerUnlocksShown"] = WriteMap(_CustomerUnlocksShown);
    for (const auto& date : kDates)
        if (const auto& value = this->*date.member) json[std::string(date.key)] = SavedDate::Write(*value);
    return json;
}

// The keys checked are ones that Serialize writes unconditionally. The dates are not among them,
// since a good record may lack them.
bool PlayerLocalProfile::ReadsAsRecord(const JsonValue& value) {
    using Kind = KeyField::Kind;
    static constexpr KeyField kKeyFields[] = {
        {"firstGacha", Kind::Flag},
        {"_RightHanded", Kind::Flag},
        {"_WordSearchOpacity", Kind::Number},
        {"_LastMapLocation", Kind::Text},
        {"interstitialQueueOrder", Kind::Array},
        {"gachaQueueOrder", Kind::Array},
        {"_AdCounts", Kind::Object},
        {"_CookingUnlocksShown", Kind::Object},
        {"_CustomerUnlocksShown", Kind::Object},
    };
    return RecordReading::ReadsAs(value, kKeyFields);
}

// Blank text counts as no record and returns without a log line. Neither early return reaches
// Deserialize, so nothing is reset.
void PlayerLocalProfile::DeserializeText(std::string_view text) {
    if (engine::Strings::Trim(text).empty()) return;
    auto parsed = Json::Parse(text);
    if (!parsed.ok()) {
        engine::Log::Error("device profile text is no JSON (" + parsed.error + "); keeping the defaults");
        return;
    }
    Deserialize(parsed.value);
}

void PlayerLocalProfile::Deserialize(const JsonValue& json) {
    if (json.is_null() ||
        (json.is_string() && engine::Strings::Trim(json.get_ref<const std::string&>()).empty()))
        return;
    if (!json.is_object()) {
        engine::Log::Error(std::string("device profile JSON is ") + json.type_name() +
                           ", not an object; keeping the defaults");
        return;
    }
    // The member's present value is passed as the fallback here and in the scalar reads below,
    // which is how defaults survive a missing key.
    firstGacha = Json::GetBool(json, "firstGacha", firstGacha);
    ReadFields<PlayerLocalProfile, int>(json, *this, kCounters);
    ReadFields<PlayerLocalProfile, bool>(json, *this, kFlagsBeforeHand);
    _RightHanded = Json::GetBool(json, "_RightHanded", _RightHanded);
    ReadFields<PlayerLocalProfile, bool>(json, *this, kShownFlags);
    _WordSearchOpacity = Json::GetFloat(json, "_WordSearchOpacity", _WordSearchOpacity);
    studioMiniPlayerShuffle = Json::GetBool(json, "studioMiniPlayerShuffle", studioMiniPlayerShuffle);

    // Set to the boba shop first, so a missing key and a name that does not parse end in the same
    // place.
    _LastMapLocation = Enums::MapLocations::BobaShop;
    if (RecordReading::Has(json, "_LastMapLocation"))
        _LastMapLocation = engine::EnumNames<Enums::MapLocations>::ParseOr(
            RecordReading::TextOf(json["_LastMapLocation"]), Enums::MapLocations::BobaShop);

    // ReadQueue appends, unlike ReadMap, so both queues must be empty at this point, as they are
    // in a new profile.
    ReadQueue(json, "interstitialQueueOrder", "Enums.ShopInterstitials", interstitialQueueOrder);
    ReadQueue(json, "gachaQueueOrder", "Enums.GachaponGames", gachaQueueOrder);
    ReadMap(json, "_AdCounts", _AdCounts);
    ReadMap(json, "_CookingUnlocksShown", _CookingUnlocksShown);
    ReadMap(json, "_CustomerUnlocksShown", _CustomerUnlocksShown);

    // Each date is reset before its key is looked up, so a missing key and an unreadable text both
    // leave it unset; the second is also logged.
    for (const auto& date : kDates) {
        auto& value = this->*date.member;
        value.reset();
        if (!RecordReading::Has(json, date.key)) continue;
        const std::string text = RecordReading::TextOf(json[std::string(date.key)]);
        value = SavedDate::Read(text);
        if (!value)
            engine::Log::Warning("\"" + std::string(date.key) + "\" '" + text + "' is no date; left unset");
    }
}

// Serialize is const here and stamps nothing, so printing the profile does not alter it.
std::string PlayerLocalProfile::ToString() const {
    return Serialize().dump(2);
}

}  // namespace Nilo
