/*
 * Decides what a prize game pays and opens the screens around it. Early boxes follow the
 * configured script; later ones are rolled from weight tables, read once from a file or taken from
 * built-in values, and kept in one shared set until ResetStatics clears it. PrizeFor is the entry
 * to the rolling and chooses between a single prize and a merged one. Finished games pass their
 * prize to OpenGachaWin, which shows at most one prize-won screen at a time. Failures along the
 * way are logged and mostly end in a gold-note prize, so a roll still pays something.
 */
#include "rewards/GachaponGameManager.h"

#include <exception>
#include <string_view>
#include <variant>

#include "app/App.h"
#include "app/Config.h"
#include "app/CurrencyUtility.h"
#include "app/ExtensionMethods.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/music/SongsManager.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Assets.h"
#include "platform/system/CrashLog.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaWin.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace Nilo {

using namespace engine;
using Enums::Currency;
using Enums::GachaponGames;
using RewardType = GachaponGameManager::RewardType;
using WeightTable = GachaponGameManager::WeightTable;

namespace {

constexpr const char* kMoreCurrencyTitle = "More Currency!";
constexpr const char* kMoreCurrencyDescription = "Nilo can't wait to see what you purchase!";

// The core table feeds the first prize of a multiple roll; tables and counts are looked up by
// game.
struct Rolls {
    WeightTable core;
    std::map<GachaponGames, WeightTable> tables;
    std::map<GachaponGames, int> counts;
};

// The prize-won screen puts the hub map away behind it (the state stack brings it back when it goes).
void PutAwayTheMap() {
    auto registry = ReferenceHolder::Instance();
    if (registry && registry->_Map) registry->_Map->SetActive(false);
}

Rolls BuiltInRolls() {
    const WeightTable songOrCurrency{{RewardType::Song, 50}, {RewardType::Currency, 50}};
    const WeightTable blankOrCurrency{{RewardType::Blank, 50}, {RewardType::Currency, 50}};
    Rolls rolls;
    rolls.core = songOrCurrency;
    // Weights count relative to their own table's sum, so a lone 50 is as certain as a lone 100.
    rolls.tables = {{GachaponGames::LuckyBox, songOrCurrency},
                    {GachaponGames::GrassBelt, songOrCurrency},
                    {GachaponGames::LuckySpin, blankOrCurrency},
                    {GachaponGames::BalloonPop, blankOrCurrency},
                    {GachaponGames::ScratchAndWin, {{RewardType::Currency, 50}}},
                    {GachaponGames::WishingTree, {{RewardType::Currency, 100}}}};
    // A count of 1 leads to a single prize and anything higher to a merged one.
    rolls.counts = {{GachaponGames::LuckyBox, 1},      {GachaponGames::GrassBelt, 1},
                    {GachaponGames::LuckySpin, 3},     {GachaponGames::BalloonPop, 3},
                    {GachaponGames::ScratchAndWin, 2}, {GachaponGames::WishingTree, 10}};
    return rolls;
}

// Matches exactly and in lower case; an unknown name makes ReadTable reject its whole table.
std::optional<RewardType> TypeNamed(std::string_view name) {
    if (name == "song") return RewardType::Song;
    if (name == "currency") return RewardType::Currency;
    if (name == "blank") return RewardType::Blank;
    return std::nullopt;
}

// A table as the file writes it, an object of kind names and weights; none when it is not one.
std::optional<WeightTable> ReadTable(const JsonValue& json) {
    if (!json.is_object()) return std::nullopt;
    WeightTable table;
    for (const auto& [name, weight] : json.items()) {
        auto type = TypeNamed(name);
        // One bad entry discards the table rather than being skipped, which would quietly shift
        // the odds of the others. A weight of zero is accepted and is simply not drawn.
        if (!type || !weight.is_number_integer() || weight.get<int>() < 0) return std::nullopt;
        table.emplace_back(*type, weight.get<int>());
    }
    return table;
}

// All or nothing: the first problem found replaces the entire set with the built-in one, so file
// values and built-in values are not mixed.
Rolls ReadRolls() {
    const auto path = Assets::Path(GachaponGameManager::RollsFile);
    const auto text = Files::ReadAll(path);
    auto parsed = text ? Json::Parse(*text) : JsonParseResult{};
    auto broken = [&](const std::string& why) {
        Log::Error("Prize rolls: " + path.string() + " " + why + "; the built-in tables stand in");
        return BuiltInRolls();
    };
    if (!text || !parsed.ok() || !parsed.value.is_object()) return broken("cannot be read");
    const JsonValue& json = parsed.value;
    Rolls rolls;
    auto core = json.contains("_CoreWeights") ? ReadTable(json["_CoreWeights"]) : std::nullopt;
    if (!core) return broken("has no core table");
    rolls.core = *core;
    const JsonValue* tables = json.contains("tables") ? &json["tables"] : nullptr;
    const JsonValue* counts = json.contains("rolls") ? &json["rolls"] : nullptr;
    if (!tables || !tables->is_object() || !counts || !counts->is_object()) return broken("lacks its tables");
    // Each member of the enum needs both a table and a count of at least 1. Adding a game to the
    // enum without extending the file therefore sends all games to the built-in tables.
    for (const auto& member : EnumNames<GachaponGames>::Members()) {
        const std::string name(member.name);
        const GachaponGames game = member.value;
        auto table = tables->contains(name) ? ReadTable((*tables)[name]) : std::nullopt;
        auto count = counts->contains(name) ? (*counts)[name] : JsonValue();
        if (!table || !count.is_number_integer() || count.get<int>() < 1)
            return broken("has no table or roll count for " + std::string(name));
        rolls.tables[game] = *table;
        rolls.counts[game] = count.get<int>();
    }
    return rolls;
}

// The single holder of the tables, empty until Current fills it and again after ResetStatics.
std::optional<Rolls>& Loaded() {
    static std::optional<Rolls> rolls;
    return rolls;
}

// Hands out a reference to the shared set, so changes made through it last, and it must not be
// kept across ResetStatics.
Rolls& Current() {
    auto& rolls = Loaded();
    if (!rolls) rolls = ReadRolls();
    return *rolls;
}

// The kinds and amounts in a prize are parallel lists, here with one entry each.
Structs::Prize Gold(int amount, std::string title, std::string description) {
    return {std::move(title), std::move(description), {Currency::GOLD_NOTES}, {amount}};
}

Structs::Prize MoreCurrency(int amount) {
    return Gold(amount, kMoreCurrencyTitle, kMoreCurrencyDescription);
}

// Picks the material the current sketch can use: a brush once it is sketched, a pencil when there
// is no progress or no next sketch. Otherwise the scarcer one wins, so 2 brushes against 3 pencils
// gives a brush, and a tie gives a pencil.
Currency CollectionMaterial() {
    const auto* progress = CollectionsManager::GetCurrentCollectionProgress();
    if (!progress) {
        CrashLog::SetCustomKey("GetSinglePrizeCollectionProgress", "null");
        Log::Info("GetSinglePrizeCollectionProgress was null");
        return Currency::PENCIL;
    }
    const auto* next = progress->GetNextSketchAfterRendered();
    if (!next) return Currency::PENCIL;
    if (next->State == Collections::SketchState::Sketched) return Currency::PAINTBRUSH;
    return EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH) <
                   EconomyFunctionsLocal::GetCurrency(Currency::PENCIL)
               ? Currency::PAINTBRUSH
               : Currency::PENCIL;
}

// The prize screens sit over the hub's own screens.
RectTransform* HubCanvas() {
    auto registry = ReferenceHolder::Instance();
    return registry && registry->_MainCanvas ? RectTransform::Of(registry->_MainCanvas->gameObject())
                                             : nullptr;
}

// Counts as 0 without a profile, which keeps PassedFute false.
int OpenedCount() {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_LuckyBox.Opened : 0;
}

}  // namespace

// The next access reads the file again, which also brings back song entries removed by
// GetRandomTypeByWeight.
void GachaponGameManager::ResetStatics() {
    Loaded().reset();
}

WeightTable& GachaponGameManager::_CoreWeights() {
    return Current().core;
}

WeightTable& GachaponGameManager::Weights(GachaponGames game) {
    // A game without an entry gets an empty table here, and a roll on that ends in the gold-note
    // consolation.
    return Current().tables[game];
}

int GachaponGameManager::RollCount(GachaponGames game) {
    auto& counts = Current().counts;
    auto it = counts.find(game);
    return it != counts.end() ? it->second : 1;
}

bool GachaponGameManager::PassedFute() {
    // With a script of six boxes, an Opened count of 6 gives 5 >= 6 and stays scripted, while 7
    // gives 6 >= 6 and starts the rolling. The cast keeps the comparison signed, since the left
    // side can be -1.
    return OpenedCount() - 1 >= static_cast<int>(Config::Settings::GachaOrder.size());
}

// Until the script is used up the game has no influence on the prize; only the count of opened
// boxes does.
Structs::Prize GachaponGameManager::PrizeFor(GachaponGames game) {
    if (!PassedFute()) return Config::SettingFunctions::GetGachaPrize(OpenedCount());
    const int count = RollCount(game);
    return count <= 1 ? GetSinglePrize(Weights(game)) : GetMultiPrize(Weights(game), count);
}

// Takes the table by reference and may shorten it: once all the box's songs are owned, the song
// entry is removed from the shared set itself. A table of song 50 and currency 50 then always
// gives currency. Gives nothing when no weight is left.
std::optional<RewardType> GachaponGameManager::GetRandomTypeByWeight(WeightTable& table) {
    auto songs = SongsManager::Instance();
    if (songs && songs->AreAllSongsOwnedInLuckyBox())
        std::erase_if(table, [](const auto& entry) { return entry.first == RewardType::Song; });
    int total = 0;
    for (const auto& [type, weight] : table) total += weight;
    if (table.empty() || total <= 0) return std::nullopt;
    // The upper bound is exclusive. With song 50 and currency 50, r runs from 0 to 99: 49 is below
    // the first sum and gives a song, 50 is not and gives currency.
    const int r = Random::Range(0, total);
    int sum = 0;
    for (const auto& [type, weight] : table) {
        sum += weight;
        if (r < sum) return type;
    }
    return std::nullopt;
}

// Turns one drawn kind into a prize with its texts. It does not return an empty prize: a blank or
// failed draw pays 30 gold notes, and a song that cannot be given pays 50.
Structs::Prize GachaponGameManager::GetSinglePrize(WeightTable& table) {
    const auto type = GetRandomTypeByWeight(table);
    if (!type || *type == RewardType::Blank) {
        CrashLog::SetCustomKey("GetSinglePrize", "null");
        Log::Info("GetSinglePrize was null");
        return MoreCurrency(30);
    }
    if (*type == RewardType::Song) {
        auto songs = SongsManager::Instance();
        const auto song = songs ? songs->GetFirstUnownedSongEnum() : std::nullopt;
        // A song must also have a record under its id, not just be unowned, before it is promised
        // to the player.
        if (!song || !songs->GetSongById(Enums::GetGuidFromSong(*song))) {
            if (song)
                Log::Warning("Prize rolls: the song " + EnumNames<Enums::Songs>::ToName(*song) +
                             " has no record; 50 gold notes instead");
            return MoreCurrency(50);
        }
        return {"New Song!", "Nilo can't wait to listen to this new song!", {*song}, {1}};
    }
    // A player holding a ticket always gets collection material. Without one there is a 30% chance
    // of material and otherwise a prize of tickets.
    if (EconomyFunctionsLocal::GetCurrency(Currency::TICKETS) >= 1 || Random::value() < 0.3f)
        return {"Collection",
                "This will be so helpful to Nilo to complete her storybooks!",
                {CollectionMaterial()},
                {1}};
    // The upper bound is exclusive, so this is 1 or 2 tickets.
    return {"Claw Machine", "A hot ticket to the Claw Machine!", {Currency::TICKETS}, {Random::Range(1, 3)}};
}

// Builds one full prize from the core table and count - 1 small extras, then merges them. The
// game's own table serves only to find the chance of a blank; its other weights are not used here.
Structs::Prize GachaponGameManager::GetMultiPrize(WeightTable& table, int count) {
    Structs::Prize core;
    // An exception here costs only the core prize, which falls back to the default while the
    // extras are still rolled.
    try {
        core = GetSinglePrize(_CoreWeights());
    } catch (const std::exception& error) {
        ErrorLog(std::string("Exception while getting corePrize: ") + error.what());
        core = DefaultPrize();
    }
    if (core.type.empty()) {
        ErrorLog("corePrize.type is null or empty");
        core = DefaultPrize();
        if (core.type.empty()) ErrorLog("corePrize.type is null or empty after assignment");
    }
    // The blank weight is read as a percentage, not as a share of the table's sum: 50 gives 0.5.
    // Without a blank entry it stays 0 and each extra is a currency.
    float threshold = 0;
    for (const auto& [type, weight] : table)
        if (type == RewardType::Blank) threshold = static_cast<float>(weight) / 100;
    const bool hasBlank = threshold > 0;
    std::vector<Structs::Prize> entries{core};
    // Starts at 1 because the core prize is already in the list; a count of 3 makes two extras.
    for (int i = 1; i < count; ++i) {
        const float v = Random::value();
        if (!hasBlank || v > threshold) {
            const Currency currency = CurrencyUtility::GetRandomCurrency();
            // Gold notes and clover come in amounts of 25 to 75, the other currencies in 1 or 2,
            // as both upper bounds are exclusive.
            const bool large = currency == Currency::GOLD_NOTES || currency == Currency::CLOVER;
            entries.push_back({"", "", {currency}, {large ? Random::Range(25, 76) : Random::Range(1, 3)}});
        } else {
            // A blank still pays: it becomes one acorn.
            entries.push_back({"", "", {Enums::Acorn::Acorn}, {1}});
        }
    }
    if (static_cast<int>(entries.size()) != count) {
        ErrorLog("Mismatch in prize count. Expected: " + std::to_string(count) +
                 ", Actual: " + std::to_string(entries.size()));
        return DefaultPrize();
    }
    // The core prize goes in first, and a merge that yields nothing falls back to the default
    // prize.
    auto merged = Structs::Prize::MergePrizes(entries);
    return merged ? *merged : DefaultPrize();
}

Structs::Prize GachaponGameManager::DefaultPrize() {
    return Gold(50, "Currency!", "Yay more currency!");
}

std::optional<GachaponGameObj> GachaponGameManager::GetGachaponGame(GachaponGames game) const {
    for (const auto& asset : gachaponGames)
        if (asset.Type == game) return asset;
    return std::nullopt;
}

void GachaponGameManager::ErrorLog(const std::string& text) {
    Log::Error(text);
    CrashLog::Log(text);
    CrashLog::SetCustomKey("ErrorLog", text);
}

// Gives an empty name when there is no registry, no matching kind or no icon for the currency. The
// currency's enum value is the index into _NoteIcons, so the two must stay in the same order.
std::string GachaponGameManager::RewardIcon(const Structs::RewardKind& kind) {
    auto registry = ReferenceHolder::Instance();
    if (!registry) return {};
    if (std::holds_alternative<Enums::Songs>(kind)) return registry->_CassetteIcon;
    if (std::holds_alternative<Enums::Acorn>(kind)) return registry->_AcornIcon;
    if (const auto* currency = std::get_if<Currency>(&kind)) {
        const auto index = static_cast<std::size_t>(*currency);
        if (index < registry->_NoteIcons.size()) return registry->_NoteIcons[index];
    }
    return {};
}

// Opens the prize screen before the game's screen leaves. A screen with a CanvasGroup fades out
// over fadeSeconds; one without is destroyed at once.
void GachaponGameManager::FinishGame(GameObject& screen, const Structs::Prize& prize, float fadeSeconds) {
    if (auto manager = Instance())
        manager->OpenGachaWin(prize);
    else
        Log::Error("GachaponGameManager: no manager to take \"" + prize.title + "\"");
    if (auto* group = screen.GetComponent<CanvasGroup>())
        ExtensionMethods::FadeOutCanvasGroup(*group, fadeSeconds);
    else
        Destroy(&screen);
}

void GachaponGameManager::OpenMachine() {
    auto manager = Instance();
    auto controller = UIController::Instance();
    if (!manager || !controller || !manager->_GachaponMachine) {
        Log::Error("GachaponGameManager: no capsule machine in this scene; the box's game cannot start");
        return;
    }
    if (GameObject* machine =
            controller->CreateUIPrefab(manager->_GachaponMachine, Enums::GameState::Gachapon, HubCanvas()))
        machine->SetActive(true);
}

// Tells the caller whether the prize was really shown. It refuses while another prize-won screen
// exists, and fails when the controller, the template or the GachaWin component is missing.
bool GachaponGameManager::OpenGachaWin(const Structs::Prize& prize) {
    if (FindObjectOfType<GachaWin>()) {
        Log::Warning("GachaponGameManager: a prize-won screen is up already; \"" + prize.title +
                     "\" was not shown");
        return false;
    }
    auto controller = UIController::Instance();
    if (!controller || !_GachaponWin) {
        Log::Error("GachaponGameManager: no prize-won screen in this scene; \"" + prize.title +
                   "\" was not shown");
        return false;
    }
    GameObject* screen = controller->CreateUIPrefab(_GachaponWin, Enums::GameState::GachaponWin, HubCanvas());
    auto* win = screen ? screen->GetComponent<GachaWin>() : nullptr;
    if (!win) return false;
    // The screen is active before Open fills it, and the map is put away last, so a failed opening
    // leaves the hub as it was.
    screen->SetActive(true);
    win->Open(prize);
    PutAwayTheMap();
    return true;
}

}  // namespace Nilo
