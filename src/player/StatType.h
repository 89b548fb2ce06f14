#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo {

// The player's named counters, saved by name. There is no member 5.
#define NILO_STAT_TYPE(M_)                                                      \
    M_(DailyWins, 0)         /* won games today toward the daily goal */        \
    M_(DaysWithTenWins, 1)   /* days on which the daily goal was reached */     \
    M_(StreaksUnlocked, 2)   /* streak prizes claimed */                        \
    M_(DailyWinsAchieved, 3) /* above 0 while today's goal counts as reached */ \
    M_(InterstitialAdsSeen, 4)                                                  \
    M_(GamesWonAd, 6) /* levels played since the last interstitial */           \
    M_(GamesWonTotal, 7)
TAMBREL_SAVED_ENUM(StatType, std::int32_t, NILO_STAT_TYPE)

}  // namespace Nilo
