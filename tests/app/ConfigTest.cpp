/*
 * Pins the values the game reads from its configuration: note payouts by level and wheel length,
 * ad placements, the scripted gacha boxes and the random currency roll. Lookups outside a table
 * are expected to fall back to the nearest entry and log a warning, so those cases run under a log
 * capture and count warnings as well as results. The payout table is shared mutable state, and the
 * case that overwrites it has to reset it before it ends. The currency roll draws from the
 * engine's global random generator, which is seeded first so the counts repeat from run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "app/Config.h"
#include "app/CurrencyUtility.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace {

using namespace Nilo;

TEST(ConfigTest, GoldNotesPerLevelFollowTheLevelBrackets) {
    // The pairs sit on both edges of each bracket, so an off-by-one in a threshold fails: level 4
    // still pays 10 and level 5 already pays 15.
    const std::array<std::pair<int, int>, 10> cases{{{0, 10},
                                                     {4, 10},
                                                     {5, 15},
                                                     {13, 15},
                                                     {14, 20},
                                                     {99, 20},
                                                     {100, 25},
                                                     {649, 25},
                                                     {650, 30},
                                                     {5000, 30}}};
    for (auto [level, coins] : cases)
        EXPECT_EQ(Config::MainGameSettings::GetCoinsPerLevel(level), coins) << level;
}

TEST(ConfigTest, AWheelLengthWithoutAnEntryPaysAsTheNearestAndSaysSo) {
    engine::LogCapture log;
    EXPECT_EQ(Config::MainGameSettings::GetCoinsPerLetters(5), 20);
    // Wheel length 5 has its own entry, so nothing may be logged yet. The next count is
    // cumulative: 2 falls back to the entry for 3, 9 to the one for 7, one warning each.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    EXPECT_EQ(Config::MainGameSettings::GetCoinsPerLetters(2), 10);
    EXPECT_EQ(Config::MainGameSettings::GetCoinsPerLetters(9), 30);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(ConfigTest, TheRemoteOverwriteChangesValuesAndAResetRestoresThem) {
    // Binding by reference writes into the live table. The largest key, 7, becomes 700, and length
    // 8 has no entry, so the lookup below gives 700 rather than 800.
    for (auto& [letters, coins] : Config::MainGameSettings::CoinsPerLetters) coins = letters * 100;
    EXPECT_EQ(Config::MainGameSettings::GetCoinsPerLetters(8), 700);

    // The table outlives the case, so without this reset later cases in the same process would
    // read the multiplied payouts.
    Config::ResetRuntimeValues();
    EXPECT_EQ(Config::MainGameSettings::CoinsPerLetters,
              (std::map<int, int>{{3, 10}, {4, 15}, {5, 20}, {6, 25}, {7, 30}}));
}

TEST(ConfigTest, OnlyTheJumpingGamesHavePlacements) {
    auto sling = Config::Placements::GetPlacementMainGame(Enums::MainGames::FrogSling);
    ASSERT_TRUE(sling);
    EXPECT_EQ((*sling)[1], "REWARDED_FROG_SLING_LOSE_CONTINUE");
    auto lilypad = Config::Placements::GetPlacementMainGame(Enums::MainGames::LilypadJump);
    ASSERT_TRUE(lilypad);
    EXPECT_EQ((*lilypad)[0], "REWARDED_LILYPAD_JUMP_COMPLETE_2X");
    for (auto game : {Enums::MainGames::WordPuzzles, Enums::MainGames::WordSearch,
                      Enums::MainGames::DailyPhrase, Enums::MainGames::VodirivAdiro_Boba})
        EXPECT_FALSE(Config::Placements::GetPlacementMainGame(game));
}

TEST(ConfigTest, ScriptedBoxesOutsideTheScriptTakeTheNearestEntry) {
    engine::LogCapture log;
    EXPECT_EQ(Config::SettingFunctions::GetGachaPrize(1).title, "Sweet Dance");
    EXPECT_EQ(Config::SettingFunctions::GetGachaGame(6), Enums::GachaponGames::ScratchAndWin);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    EXPECT_EQ(Config::SettingFunctions::GetGachaPrize(0).title, "Sweet Dance");
    EXPECT_EQ(Config::SettingFunctions::GetGachaGame(0), Enums::GachaponGames::LuckyBox);
    EXPECT_EQ(Config::SettingFunctions::GetGachaPrize(7).title, "Sweet Heart");
    // Counted since the capture began: the in-range calls added nothing, and box 0 asked for twice
    // and box 7 once make three.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
}

TEST(ConfigTest, RandomCurrencyIsOneOfTheFourRollableOnesEvenly) {
    engine::Random::InitState(7);
    std::map<Enums::Currency, int> counts;
    constexpr int kDraws = 40000;
    for (int i = 0; i < kDraws; ++i) ++counts[CurrencyUtility::GetRandomCurrency()];

    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts.count(Enums::Currency::SILVER_NOTES), 0u);
    EXPECT_EQ(counts.count(Enums::Currency::PAINTBRUSH), 0u);
    // Each currency is expected 10000 times, give or take 1000. An even roll strays by about 87
    // (one standard deviation), so the margin only catches a skewed choice.
    for (auto [currency, count] : counts)
        EXPECT_NEAR(count, kDraws / 4, kDraws / 40) << static_cast<int>(currency);
}

}  // namespace
