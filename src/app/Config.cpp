/*
 * Holds the scripted lucky-box prizes, looks up coin payouts and ad placements, and restores the
 * shared run-time values. A lucky box's opened count passes through one index helper, which both
 * the prize and the game lookup use, so the two stay in step. Word-level payouts read a table that
 * can change during the run, while level-bracket payouts read a constant one. Odd input to the box
 * and letter lookups is logged and answered with a usable value instead of failing.
 */
#include "app/Config.h"

#include <algorithm>
#include <iterator>

#include "platform/system/Log.h"

namespace Nilo::Config {

using Enums::Acorn;
using Enums::Currency;
using Enums::Songs;

namespace {
// Defined above the prize tables that read them, since objects in one source file are initialized
// in order of definition.
const std::string kCollectionTitle = "Collection";
const std::string kCollectionDescription = "Use these to fill in the collections book!";
}  // namespace

// Each entry pairs its rewards with its amounts by position, so both lists need the same length:
// the third box gives 1 pencil, 50 gold notes and 50 clovers. Reordering entries also changes
// which prize game goes with which prize.
const std::array<Structs::Prize, 6> Settings::GachaPrizes{{
    {"Sweet Dance", "A happy dance gives you more energy.", {Songs::SweetDance}, {1}},
    {kCollectionTitle,
     kCollectionDescription,
     {Currency::PENCIL, Currency::PAINTBRUSH, Acorn::Acorn},
     {1, 1, 1}},
    {kCollectionTitle,
     kCollectionDescription,
     {Currency::PENCIL, Currency::GOLD_NOTES, Currency::CLOVER},
     {1, 50, 50}},
    {"Ice Cafe", "A little coffee for a refreshing day!", {Songs::IceCafe}, {1}},
    {"Special Gift",
     "Sweetie, you are not alone this Christmas!",
     {Currency::GOLD_NOTES, Currency::CLOVER, Songs::SpecialGift},
     {50, 500, 1}},
    {"Sweet Heart",
     "Gentle and passionate love just for you!",
     {Songs::SweetHeart, Currency::PAINTBRUSH},
     {1, 1}},
}};

const Structs::Prize Settings::ExistingUserGachaPrizes{kCollectionTitle,
                                                       kCollectionDescription,
                                                       {Currency::PENCIL, Currency::PAINTBRUSH, Acorn::Acorn},
                                                       {1, 1, 1}};

const std::vector<Structs::RewardKind> Settings::StreakOrder{Enums::SongSets::RadiantHorizons};

int MainGameSettings::GetCoinsPerLetters(int letterCount) {
    // The fallback below dereferences the first or last entry, which an empty map doesn't have.
    if (CoinsPerLetters.empty()) {
        engine::Log::Error("No gold-note rewards per letter count; paying none");
        return 0;
    }
    if (auto exact = CoinsPerLetters.find(letterCount); exact != CoinsPerLetters.end()) return exact->second;
    // The table's keys are 3..7; a wheel outside them pays as the nearest end.
    auto nearest = letterCount < CoinsPerLetters.begin()->first ? CoinsPerLetters.begin()
                                                                : std::prev(CoinsPerLetters.end());
    // With the default table, 2 letters pay 10 and 9 letters pay 30. Keys must stay without gaps,
    // because a missing length between them would take the last entry.
    engine::Log::Warning("No gold-note reward for " + std::to_string(letterCount) +
                         " letters; paying that of " + std::to_string(nearest->first));
    return nearest->second;
}

int MainGameSettings::GetCoinsPerLevel(int storedLevel) {
    // Ascending tests let each bracket check just its upper bound: level 13 pays 15, level 14 pays
    // 20. Zero or a negative level pays the first amount.
    if (storedLevel <= 4) return CoinsPerLevel[0];
    if (storedLevel <= 13) return CoinsPerLevel[1];
    if (storedLevel <= 99) return CoinsPerLevel[2];
    if (storedLevel <= 649) return CoinsPerLevel[3];
    return CoinsPerLevel[4];
}

std::optional<std::array<std::string_view, 2>> Placements::GetPlacementMainGame(Enums::MainGames game) {
    switch (game) {
        case Enums::MainGames::FrogSling:
            return std::array<std::string_view, 2>{REWARDED_FROG_SLING_COMPLETE_2X,
                                                   REWARDED_FROG_SLING_LOSE_CONTINUE};
        case Enums::MainGames::LilypadJump:
            return std::array<std::string_view, 2>{REWARDED_LILYPAD_JUMP_COMPLETE_2X,
                                                   REWARDED_LILYPAD_JUMP_LOSE_CONTINUE};
        default:
            return std::nullopt;
    }
}

// ScriptedIndex takes its limit from GachaOrder alone, yet its result also indexes GachaPrizes.
static_assert(std::tuple_size_v<decltype(Settings::GachaPrizes)> == Settings::GachaOrder.size());

namespace {
// Entry (opened count - 1) of the scripted tables, kept inside them: a count of 0 (no box opened
// yet) would otherwise read before the first entry.
std::size_t ScriptedIndex(int openedCount) {
    const int last = static_cast<int>(Settings::GachaOrder.size()) - 1;
    const int index = openedCount - 1;
    if (index < 0 || index > last)
        engine::Log::Warning("Lucky box " + std::to_string(openedCount) +
                             " is outside the scripted boxes 1.." + std::to_string(last + 1) +
                             "; using the nearest");
    // Count 0 gives index -1 and becomes 0; count 9 gives 8 and becomes 5.
    return static_cast<std::size_t>(std::clamp(index, 0, last));
}
}  // namespace

const Structs::Prize& SettingFunctions::GetGachaPrize(int openedCount) {
    return Settings::GachaPrizes[ScriptedIndex(openedCount)];
}

Enums::GachaponGames SettingFunctions::GetGachaGame(int openedCount) {
    return Settings::GachaOrder[ScriptedIndex(openedCount)];
}

// A run-time value added to Config needs a line here too, or it survives the reset.
void ResetRuntimeValues() {
    MainGameSettings::CoinsPerLetters = MainGameSettings::DefaultCoinsPerLetters();
    Dictionary::completedWords.clear();
    Screen::worldXLeft = Screen::worldXRight = Screen::worldYTop = Screen::worldYBottom = 0;
    Constants::storeURL = Constants::defaultStoreURL;
    Constants::sharingURL = Constants::defaultSharingURL;
    Constants::safeAreaFullscreen = {};
}

}  // namespace Nilo::Config
