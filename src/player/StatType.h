#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The player's named counters, saved by name. There is no member 5.
enum class StatType : std::int32_t {
    DailyWins = 0,          // won games today toward the daily goal
    DaysWithTenWins = 1,    // days on which the daily goal was reached
    StreaksUnlocked = 2,    // streak prizes claimed
    DailyWinsAchieved = 3,  // above 0 while today's goal counts as reached
    InterstitialAdsSeen = 4,
    GamesWonAd = 6,  // levels played since the last interstitial
    GamesWonTotal = 7,
};
TAMBREL_ENUM_NAMES(StatType, NILO_ENUM_NAME(StatType, DailyWins), NILO_ENUM_NAME(StatType, DaysWithTenWins),
                   NILO_ENUM_NAME(StatType, StreaksUnlocked), NILO_ENUM_NAME(StatType, DailyWinsAchieved),
                   NILO_ENUM_NAME(StatType, InterstitialAdsSeen), NILO_ENUM_NAME(StatType, GamesWonAd),
                   NILO_ENUM_NAME(StatType, GamesWonTotal))

}  // namespace Nilo
