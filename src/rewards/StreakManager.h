#pragma once

#include <optional>

#include "player/Structs.h"

namespace Nilo {

class GameTracker;
class TimeSensitiveStat;

// The questions the other screens ask of the daily-wins streak. The streak itself lives in the
// named counters of the live profile: today's wins, the streak days so far, today's goal reached,
// and the streak prizes claimed. Without a loaded profile every counter reads 0.
class StreakManager {
public:
    // Prizes are left to claim.
    static bool IsStreakAvailable();
    // Today's win target is reached (until the next local midnight).
    static bool IsDailyGoalCompleted();
    // Every streak day is reached.
    static bool IsStreakGoalCompleted();
    static int GetDailyWinTarget() { return 15; }
    static int GetStreakDayTarget() { return 5; }

    // Every streak day is reached and a prize is left: the prize waits to be claimed, on that day
    // or any later one.
    static bool IsStreakClaimable() { return IsStreakGoalCompleted() && IsStreakAvailable(); }

    // Puts the streak rule behind every raise of a daily counter: the day's 15th win makes a
    // streak day (up to five) and marks today's goal reached until midnight.
    static void InstallStreakRule();
    static void StreakRule(GameTracker& tracker, TimeSensitiveStat& raised);

    // The next streak prize, a song set; a set whose songs are all owned already is skipped (and
    // counted as claimed). None once the list is used up.
    static std::optional<Structs::Prize> FindStreakPrize();
    // Grants the prize's set, counts the prize claimed and saves the profile locally; nothing
    // while the prize is not claimable.
    static bool ClaimStreakPrize();

    static void MarkStreakCompletedPopupAsShown();
    // The compact view has shown a reached goal today (device profile).
    static bool HasShownDayStreakCompletedPopupToday();
    static void MarkDayStreakCompletedPopupAsShown();
};

}  // namespace Nilo
