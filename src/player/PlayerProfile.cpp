/*
 * Builds a new player's starting profile and converts profiles to and from JSON. The constructor
 * fills in the starting values and Deserialize lays a record over them, so most of what a record
 * lacks keeps its default; the timestamp, the decorations and the collections are reset first
 * instead. Saving goes through Serialize, which stamps a new id, version and time and then calls
 * Write; ToString calls Write directly and so leaves the stamps alone. Write and Deserialize share
 * the key tables for plain scalars, and the other members have matching code in both, so a change
 * to one side needs its counterpart.
 */
#include "player/PlayerProfile.h"

#include <algorithm>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/system/Clock.h"
#include "platform/system/Culture.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/LocalMidnight.h"
#include "player/RecordReading.h"

namespace Nilo {
namespace {

using engine::Json;
using engine::JsonValue;

// Fixes the record type for the tables below and hides the two-parameter Nilo::Field inside this
// unnamed namespace.
template <class T>
using Field = Nilo::Field<PlayerProfile, T>;

// Scalars in the order they are written; the reader walks the same tables.
constexpr Field<int> kGiftFields[] = {
    {"_DailyGiftIndex", &PlayerProfile::_DailyGiftIndex},
    {"_DailyGiftClaimed", &PlayerProfile::_DailyGiftClaimed},
};
constexpr Field<float> kVolumeFields[] = {
    {"_Volume", &PlayerProfile::_Volume},
    {"_SFXVolume", &PlayerProfile::_SFXVolume},
};
// Keys and member names can differ, as in "_GoldNoteTutorial" for _GoldNoteTut. The key is what
// saved records hold, so a member can be renamed freely but its key cannot.
constexpr Field<bool> kFlagFields[] = {
    {"_IsNewAccount", &PlayerProfile::_IsNewAccount},
    {"_GoldNoteTutorial", &PlayerProfile::_GoldNoteTut},
    {"_CloverTutorial", &PlayerProfile::_CloverTutorial},
    {"_PhotoShareRewardClaimed", &PlayerProfile::_PhotoShareRewardClaimed},
    {"_StudioTut", &PlayerProfile::_StudioTut},
    {"_LibraryTut", &PlayerProfile::_LibraryTut},
    {"_ClawMachineTut", &PlayerProfile::_ClawMachineTut},
    {"_AdInformed", &PlayerProfile::_AdInformed},
    {"_FBFollow", &PlayerProfile::_FBFollow},
    {"_InstaFollow", &PlayerProfile::_InstaFollow},
    {"_xFollow", &PlayerProfile::_xFollow},
    {"_discordFollow", &PlayerProfile::_discordFollow},
    {"_HapticsEnabled", &PlayerProfile::_HapticsEnabled},
    {"_HasRated", &PlayerProfile::_HasRated},
    {"_DailyPhraseTutorial", &PlayerProfile::_DailyPhraseTutorial},
};
// Kept apart from the other int table because these are written after the flags, not next to the
// daily gift.
constexpr Field<int> kTotalFields[] = {
    {"_TotalDecorationsUnlocked", &PlayerProfile::_TotalDecorationsUnlocked},
    {"_TotalGamesWon", &PlayerProfile::_TotalGamesWon},
    {"_TotalWordGamesWon", &PlayerProfile::_TotalWordGamesWon},
    {"_TotalKitchenGamesWon", &PlayerProfile::_TotalKitchenGamesWon},
    {"_TotalMiniGamesWon", &PlayerProfile::_TotalMiniGamesWon},
};

// Keys are enumerator names, not numbers, so reordering the enum does not shift a saved amount to
// another currency or hint.
template <class Enum>
JsonValue WriteEnumMap(const OrderedMap<Enum, int>& map) {
    JsonValue json = JsonValue::object();
    for (const auto& [key, value] : map) json[engine::EnumNames<Enum>::ToName(key)] = value;
    return json;
}

// The wallet and the hint counts: an unknown name is an error line and skipped.
template <class Enum>
void ReadEnumMap(const JsonValue& json, std::string_view key, std::string_view enumName,
                 OrderedMap<Enum, int>& map) {
    // The map is not cleared here: entries the record does not name keep what they held.
    const JsonValue* object = RecordReading::Object(json, key);
    if (!object) return;
    for (const auto& [name, value] : object->items()) {
        auto member = engine::EnumNames<Enum>::Parse(name);
        if (!member) {
            engine::Log::Error("Failed to parse '" + name + "' to " + std::string(enumName));
            continue;
        }
        // The amount held so far is the fallback, or 0 for a key that is new to the map. With
        // {"GOLD_NOTES": 250} the gold becomes 250 and the tickets keep their starting balance.
        map.Set(*member, Json::GetInt(*object, name, map.Get(*member)));
    }
}

// The collection is stored by name but a sketch's state by number, so renumbering SketchState
// would change the meaning of saved progress. Each braced list of key and value pairs becomes one
// JSON object.
JsonValue WriteCollections(const std::vector<Collections::CollectionProgress>& collections) {
    JsonValue json = JsonValue::array();
    for (const auto& collection : collections) {
        JsonValue sketches = JsonValue::array();
        for (const auto& sketch : collection.SketchesProgress)
            sketches.push_back(
                {{"SketchIndex", sketch.SketchIndex}, {"State", static_cast<int>(sketch.State)}});
        json.push_back(
            {{"CollectionName", engine::EnumNames<Enums::CollectionName>::ToName(collection.CollectionName)},
             {"SketchesProgress", std::move(sketches)}});
    }
    return json;
}

// The value is turned into text and then parsed with case ignored. A state that does not parse
// counts as NotStarted, so the sketch keeps its place in the list instead of being dropped.
Collections::SketchState ReadSketchState(const JsonValue& value) {
    using Collections::SketchState;
    const std::string text = RecordReading::TextOf(value);
    if (auto state = engine::EnumNames<SketchState>::Parse(text, /*ignoreCase=*/true)) return *state;
    engine::Log::Error("Failed to parse '" + text + "' as SketchState. Defaulting to NotStarted.");
    return SketchState::NotStarted;
}

// Appends to the list, so the caller has to empty it first. Elements are read one by one, and a
// bad one does not stop those after it.
void ReadCollections(const JsonValue& json, std::vector<Collections::CollectionProgress>& collections) {
    const JsonValue* array = RecordReading::Array(json, "CollectionsProgress");
    if (!array) return;
    for (const JsonValue& element : *array) {
        const std::string nameText = Json::GetString(element, "CollectionName");
        auto name = engine::EnumNames<Enums::CollectionName>::Parse(nameText);
        // Without a known name there is nothing to attach the sketches to, so the whole element is
        // left out, its sketches included.
        if (!name) {
            engine::Log::Warning("collection progress of '" + nameText +
                                 "', which names no collection, is skipped");
            continue;
        }
        // The entry is added before its sketches are read, so a collection without a sketch list
        // is still kept. The reference stays valid because nothing else is added to the list until
        // the next turn of the loop.
        Collections::CollectionProgress& progress = collections.emplace_back(*name);
        const JsonValue* sketches = RecordReading::Array(element, "SketchesProgress");
        if (!sketches) continue;
        for (const JsonValue& sketch : *sketches) {
            Collections::SketchProgress page;
            page.SketchIndex = Json::GetInt(sketch, "SketchIndex", page.SketchIndex);
            // The checks run in this order because a key can only be looked up in an object. A
            // missing or null state leaves the default of SketchProgress and logs nothing, unlike
            // a state that is there but does not parse.
            if (sketch.is_object() && sketch.contains("State") && !sketch["State"].is_null())
                page.State = ReadSketchState(sketch["State"]);
            progress.SketchesProgress.push_back(page);
        }
    }
}

// Places without a choice are left out, so the result can be {} even when the map has entries.
// With an empty "kitchen" and a "garden" whose "wall" is "blue", the output is {"garden":
// {"_Decorations": {"wall": "blue"}}}.
JsonValue WriteDecorations(const OrderedMap<std::string, PlayerDecoration>& places) {
    JsonValue json = JsonValue::object();
    for (const auto& [place, decoration] : places) {
        if (decoration._Decorations.empty()) continue;
        JsonValue choices = JsonValue::object();
        for (const auto& [slot, option] : decoration._Decorations) choices[slot] = option;
        json[place] = {{"_Decorations", std::move(choices)}};
    }
    return json;
}

void ReadDecorations(const JsonValue& json, OrderedMap<std::string, PlayerDecoration>& places) {
    const JsonValue* object = RecordReading::Object(json, "_PlayerDecorationData");
    if (!object) return;
    for (const auto& [place, entry] : object->items()) {
        // The place is entered before its choices are looked at, so one with no readable choice
        // exists as an empty entry, which WriteDecorations drops again. The reference points into
        // the map's vector and holds only because no other place is added during this turn.
        PlayerDecoration& decoration = places.Set(place, {});
        const JsonValue* choices = RecordReading::Object(entry, "_Decorations");
        if (!choices) continue;
        for (const auto& [slot, option] : choices->items()) {
            if (option.is_string())
                decoration._Decorations.Set(slot, option.get<std::string>());
            else
                engine::Log::Warning("decoration choice '" + place + "." + slot + "' is no text; skipped");
        }
    }
}

// Times are stored as UTC; a text with an offset or none at all is taken as the instant it names.
engine::DateTime AsUtc(engine::DateTime date) {
    // A time of unspecified kind is only marked as UTC, while others are converted. At two hours
    // ahead of UTC, 12:00 local becomes 10:00 UTC, but an unmarked 12:00 stays 12:00.
    return date.Kind() == engine::DateTimeKind::Unspecified ? date.WithKind(engine::DateTimeKind::Utc)
                                                            : date.ToUniversal();
}

// The mirror of AsUtc for the daily clock: only a UTC time is converted, and an unmarked one is
// taken to be local already. Treating it as UTC would move midnight by the device's offset.
engine::DateTime AsLocal(engine::DateTime date) {
    return date.Kind() == engine::DateTimeKind::Utc ? date.ToLocal()
                                                    : date.WithKind(engine::DateTimeKind::Local);
}

}  // namespace

// The size is part of the type, so a song added here needs the number raised in the declaration
// too. With too few ids for the size, the rest of the array would be filled with empty ids, which
// the constructor would copy into the owned songs.
const std::array<std::string_view, 17> PlayerProfile::DefaultSongsOwned{
    DefaultSong,
    "db87ec6e-2ae9-4acc-ab35-759e752ea8ca",
    "8135eba8-3ccc-4f60-a232-e98039cc4933",
    "c6aaf7aa-2028-438d-86a6-cdffd8eae1d9",
    "74ff99c5-e3a6-4077-bad6-3b4916e46d8e",
    "bce6d2a8-8361-47bd-9590-000d06c033df",
    "139c4060-20e2-4d82-856b-987ab184a1a3",
    "74775edf-cad2-4e33-a5d9-b80e01ee5d07",
    "eafbf636-79dd-48dd-844a-05f43702570c",
    "01dd69fc-717e-4d67-b86a-262def8fd231",
    "02578e8c-3b30-4c12-acb7-fb2cdee73103",
    "61af08ad-443e-4a4b-81e2-9eb681b306da",
    "6a3c20b6-f299-448a-84fc-2c1b75907b18",
    "d1cb551f-7541-48fb-9d1e-0b752ddd30ef",
    "ef8a8c79-da2a-4d4f-af88-b72b7b2cdfa2",
    "e3e809b2-e5c3-430e-8cfc-ddb4287d682c",
    "132e6f5f-d9db-4bc4-b740-70e2e86f89de",
};

// Copied into each new profile before a record is read. The size rule of the song array holds here
// as well.
const std::array<std::string_view, 3> PlayerProfile::DefaultItemsOwned{
    "ca588953-92dc-4c47-b7e9-12e472674e3b",
    "80c9aaa8-b8e3-4abc-ae04-caae5f66c124",
    "be66ea0d-277d-4f95-8ccc-217293852cb4",
};

// Sets up a complete profile that is usable without a record. These values are also the fallbacks
// of Deserialize, so a change here also reaches existing players whose record lacks the key.
PlayerProfile::PlayerProfile(StartingBalances balances)
    : _Midnight(LocalMidnight::Next()),
      _SongsOwned(DefaultSongsOwned.begin(), DefaultSongsOwned.end()),
      _ItemsOwned(DefaultItemsOwned.begin(), DefaultItemsOwned.end()) {
    // TryAdd leaves an amount that is already there alone. Clover gets an entry even at 0, so it
    // is in the wallet and in the saved map from the start.
    _PlayerEconomy.TryAdd(Enums::Currency::GOLD_NOTES, balances.goldNotes);
    _PlayerEconomy.TryAdd(Enums::Currency::CLOVER, 0);
    _PlayerEconomy.TryAdd(Enums::Currency::TICKETS, balances.tickets);
    // Word games count a level index from 0, the others a level number from 1.
    for (const auto& game : engine::EnumNames<Enums::MainGames>::Members()) {
        const bool countsIndex = game.value == Enums::MainGames::WordPuzzles ||
                                 game.value == Enums::MainGames::WordSearch ||
                                 game.value == Enums::MainGames::DailyPhrase;
        // Each member of the enum gets an entry, so a game that a record does not mention still
        // has its proper first level: 0 for WordSearch, 1 for a game outside the three named
        // above.
        _MainGameData.Set(game.value, {countsIndex ? 0 : 1});
    }
}

// The stamps are set before Write because Write copies them into the JSON. Two calls in a row give
// two different ids even when nothing else changed, so call this for a real save and use Write for
// anything else.
JsonValue PlayerProfile::Serialize() {
    _SaveID = Guid::NewGuid();
    _SaveVersion = CurrentSaveVersion;
    SavedTimestamp = engine::Clock::UtcNow();
    return Write();
}

// Const and free of stamping, so it shows the profile as it stands, with the id and time of the
// last save or load.
JsonValue PlayerProfile::Write() const {
    JsonValue json = JsonValue::object();
    json["_SaveVersion"] = _SaveVersion;
    json["_SaveID"] = _SaveID.ToString();
    json["_SavedTimestamp"] = AsUtc(SavedTimestamp).ToIsoString();
    // Written in the invariant culture because the reader uses ParseInvariant. In the device's own
    // format, day and month could change places between writing and reading.
    json["_Midnight"] = _Midnight.ToShortString(engine::Culture::Invariant());
    WriteFields<PlayerProfile, int>(json, *this, kGiftFields);
    WriteFields<PlayerProfile, float>(json, *this, kVolumeFields);
    // These two enums are stored as numbers, unlike the names used as map keys below; the reader
    // accepts a number or a name.
    json["_DictionaryOrder"] = static_cast<int>(_DictionaryOrder);
    json["_GameLanguage"] = static_cast<int>(_GameLanguage);
    json["_SelectedSong"] = _SelectedSong;
    WriteFields<PlayerProfile, bool>(json, *this, kFlagFields);
    WriteFields<PlayerProfile, int>(json, *this, kTotalFields);
    json["OrdinaryBox"] = {{"Available", _OrdinaryBox.Available}, {"Opened", _OrdinaryBox.Opened}};
    json["LuckyBox"] = {{"Count", _LuckyBox.Count}, {"Opened", _LuckyBox.Opened}};
    // Only while set, so a reader of older saves sees the record it knows.
    if (_LuckyBox.Pending) json["LuckyBox"]["Pending"] = true;
    json["User"] = {{"Username", _User.Username}, {"Age", _User.Age}, {"OfferedToSave", _User.OfferedToSave}};
    json["NiloSkins"] = {{"Outfit", _NiloSkins.Outfit}, {"Hair", _NiloSkins.Hair}, {"Shoe", _NiloSkins.Shoe},
                         {"Head", _NiloSkins.Head},     {"Hand", _NiloSkins.Hand}, {"Bag", _NiloSkins.Bag}};
    json["_GameTracker"] = _GameTracker.ToJSON();
    // Empty lists and maps are left out; a reader then keeps its defaults.
    if (!_SongsOwned.empty()) json["_SongsOwned"] = _SongsOwned;
    if (!_ItemsOwned.empty()) json["_ItemsOwned"] = _ItemsOwned;
    if (!_HintTutorialTopUps.empty()) json["_HintTutorialTopUps"] = _HintTutorialTopUps;
    // The test is on the JSON and not on the map, because a map whose places are all without
    // choices also gives {} and is then left out.
    if (JsonValue decorations = WriteDecorations(_PlayerDecorationData); !decorations.empty())
        json["_PlayerDecorationData"] = std::move(decorations);
    if (!_PlayerEconomy.empty()) json["_PlayerEconomy"] = WriteEnumMap(_PlayerEconomy);
    if (!_PlayerHints.empty()) json["_PlayerHints"] = WriteEnumMap(_PlayerHints);
    if (!_MainGameData.empty()) {
        JsonValue games = JsonValue::object();
        for (const auto& [game, data] : _MainGameData)
            games[engine::EnumNames<Enums::MainGames>::ToName(game)] = {{"Level", data.Level}};
        json["_MainGameData"] = std::move(games);
    }
    // Written even when empty, as [], unlike the lists above.
    json["CollectionsProgress"] = WriteCollections(CollectionsProgress);
    return json;
}

// Names the keys that mark a player record and the JSON type each should have. Write leaves some
// of them out while they are empty, such as "_SongsOwned" and "_PlayerEconomy", so a good record
// need not hold the full set.
bool PlayerProfile::ReadsAsRecord(const JsonValue& value) {
    using Kind = KeyField::Kind;
    static constexpr KeyField kKeyFields[] = {
        {"_SaveVersion", Kind::Number},       {"_SaveID", Kind::Text},
        {"_SavedTimestamp", Kind::Text},      {"_PlayerEconomy", Kind::Object},
        {"_MainGameData", Kind::Object},      {"_SongsOwned", Kind::Array},
        {"_ItemsOwned", Kind::Array},         {"User", Kind::Object},
        {"LuckyBox", Kind::Object},           {"OrdinaryBox", Kind::Object},
        {"NiloSkins", Kind::Object},          {"_GameTracker", Kind::Object},
        {"CollectionsProgress", Kind::Array},
    };
    return RecordReading::ReadsAs(value, kKeyFields);
}

// Blank text is a warning and broken JSON an error. Both return before a member is touched, so the
// profile keeps its starting values.
void PlayerProfile::DeserializeText(std::string_view text) {
    if (engine::Strings::Trim(text).empty()) {
        engine::Log::Warning("PLAYER PROFILE JSON ANODE IS EMPTY");
        return;
    }
    auto parsed = Json::Parse(text);
    if (!parsed.ok()) {
        engine::Log::Error("player profile text is no JSON (" + parsed.error + "); keeping the defaults");
        return;
    }
    Deserialize(parsed.value);
}

void PlayerProfile::Deserialize(const JsonValue& json) {
    if (json.is_null() ||
        (json.is_string() && engine::Strings::Trim(json.get_ref<const std::string&>()).empty())) {
        engine::Log::Warning("PLAYER PROFILE JSON ANODE IS EMPTY");
        return;
    }
    // The reads below look members up by key, which needs an object. The check stands before the
    // first assignment, so a refused value leaves the profile unchanged rather than half reset.
    if (!json.is_object()) {
        engine::Log::Error(std::string("player profile JSON is ") + json.type_name() +
                           ", not an object; keeping the defaults");
        return;
    }

    // Kept as read until the next Serialize, which puts CurrentSaveVersion in its place.
    _SaveVersion = Json::GetInt(json, "_SaveVersion", _SaveVersion);
    // A missing or empty id leaves the present one. A text that does not parse gives the default
    // Guid, so a malformed id is not mistaken for the one held before.
    if (std::string id = Json::GetString(json, "_SaveID"); !id.empty()) {
        auto parsed = Guid::Parse(id);
        if (!parsed) engine::Log::Warning("\"_SaveID\" '" + id + "' is no id; reading it as all zeros");
        _SaveID = parsed.value_or(Guid());
    }
    // Reset first, so a missing or unreadable time ends as the earliest possible date and not as
    // whatever the object held.
    SavedTimestamp = engine::DateTime::MinValue();
    if (std::string saved = Json::GetString(json, "_SavedTimestamp"); !saved.empty()) {
        if (auto parsed = engine::DateTime::ParseIso(saved))
            SavedTimestamp = AsUtc(*parsed);
        else
            engine::Log::Warning("\"_SavedTimestamp\" '" + saved +
                                 "' is no date; the record counts as never saved");
    }
    // Without the key, the next midnight set by the constructor stands. A key whose text is no
    // date gives the earliest date instead, which has long passed.
    if (RecordReading::Has(json, "_Midnight")) {
        const std::string midnight = Json::GetString(json, "_Midnight");
        auto parsed = engine::DateTime::ParseInvariant(midnight);
        if (!parsed)
            engine::Log::Warning("\"_Midnight\" '" + midnight + "' is no date; the daily clock rolls over");
        _Midnight = parsed ? AsLocal(*parsed) : engine::DateTime::MinValue();
    }
    ReadFields<PlayerProfile, int>(json, *this, kGiftFields);
    ReadFields<PlayerProfile, float>(json, *this, kVolumeFields);
    RecordReading::EnumByNumberOrName(json, "_DictionaryOrder", _DictionaryOrder);
    RecordReading::EnumByNumberOrName(json, "_GameLanguage", _GameLanguage);
    _SelectedSong = Json::GetString(json, "_SelectedSong", _SelectedSong);
    ReadFields<PlayerProfile, bool>(json, *this, kFlagFields);
    ReadFields<PlayerProfile, int>(json, *this, kTotalFields);

    // A sub-key missing from a nested record keeps its default, like a missing top-level key.
    if (const JsonValue* box = RecordReading::Object(json, "OrdinaryBox")) {
        _OrdinaryBox.Available = Json::GetBool(*box, "Available", _OrdinaryBox.Available);
        _OrdinaryBox.Opened = Json::GetInt(*box, "Opened", _OrdinaryBox.Opened);
    }
    if (const JsonValue* box = RecordReading::Object(json, "LuckyBox")) {
        _LuckyBox.Count = Json::GetInt(*box, "Count", _LuckyBox.Count);
        _LuckyBox.Opened = Json::GetInt(*box, "Opened", _LuckyBox.Opened);
        // A record without "Pending" reads as false and skips this. With Opened 4 and Pending
        // true, Opened goes back to 3, the count is filled and the mark is cleared, so the next
        // Write leaves it out. The lower bound keeps a record with Opened 0 from ending at -1.
        if (Json::GetBool(*box, "Pending", false)) {
            // The app stopped between opening the box and saving its prize: the box comes back.
            _LuckyBox.Opened = std::max(0, _LuckyBox.Opened - 1);
            // Cadence() is asked after Opened has been lowered, so it is called on the corrected
            // box; keep this order.
            _LuckyBox.Count = _LuckyBox.Cadence();
            _LuckyBox.Pending = false;
            engine::Log::Warning(
                "Profile: a lucky box was opened without its prize being saved; it is full again");
        }
    }
    if (const JsonValue* user = RecordReading::Object(json, "User")) {
        _User.Username = Json::GetString(*user, "Username", _User.Username);
        _User.Age = Json::GetInt(*user, "Age", _User.Age);
        _User.OfferedToSave = Json::GetBool(*user, "OfferedToSave", _User.OfferedToSave);
    }
    if (const JsonValue* skins = RecordReading::Object(json, "NiloSkins")) {
        // Pairs each key with a pointer to its slot, and the slot's present value is the fallback,
        // so a missing part keeps its default. The keys have to match those in Write. A new slot
        // needs an entry in both places.
        for (auto [key, slot] : {std::pair{"Outfit", &_NiloSkins.Outfit}, std::pair{"Hair", &_NiloSkins.Hair},
                                 std::pair{"Shoe", &_NiloSkins.Shoe}, std::pair{"Head", &_NiloSkins.Head},
                                 std::pair{"Hand", &_NiloSkins.Hand}, std::pair{"Bag", &_NiloSkins.Bag}})
            *slot = Json::GetString(*skins, key, *slot);
    }

    // The tracker is replaced as a whole and not merged; without the key the present one stays.
    if (RecordReading::Has(json, "_GameTracker")) _GameTracker = GameTracker::FromJSON(json["_GameTracker"]);
    RecordReading::TextList(json, "_SongsOwned", _SongsOwned);
    RecordReading::TextList(json, "_ItemsOwned", _ItemsOwned);
    RecordReading::TextList(json, "_HintTutorialTopUps", _HintTutorialTopUps);
    // Write omits this key when there are no choices, so its absence has to mean "no decorations".
    // Clearing first gives that result, and drops places the record does not name.
    _PlayerDecorationData.Clear();
    ReadDecorations(json, _PlayerDecorationData);
    // The wallet and the hints are not cleared, in contrast to the decorations: a currency missing
    // from the record keeps its starting balance.
    ReadEnumMap(json, "_PlayerEconomy", "Enums.Currency", _PlayerEconomy);
    ReadEnumMap(json, "_PlayerHints", "Enums.Hint", _PlayerHints);
    if (const JsonValue* games = RecordReading::Object(json, "_MainGameData")) {
        for (const auto& [name, entry] : games->items()) {
            auto game = engine::EnumNames<Enums::MainGames>::Parse(name);
            if (!game) continue;  // games of other versions
            // The level held now, 0 or 1 in a new profile, is the fallback. An entry such as
            // "WordSearch": {} therefore stays at 0.
            const int level = _MainGameData.Get(*game).Level;
            _MainGameData.Set(*game, {Json::GetInt(entry, "Level", level)});
        }
    }
    // ReadCollections appends, so without this a second read would list the collections twice. A
    // record without the key ends with an empty list.
    CollectionsProgress.clear();
    ReadCollections(json, CollectionsProgress);
}

// Uses Write and not Serialize, so logging a profile does not give it a new id or time.
std::string PlayerProfile::ToString() const {
    return Write().dump(2);
}

}  // namespace Nilo
