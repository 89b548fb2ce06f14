#pragma once

namespace Nilo {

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

    static void MarkStreakCompletedPopupAsShown();
    // The compact view has shown a reached goal today (device profile).
    static bool HasShownDayStreakCompletedPopupToday();
    static void MarkDayStreakCompletedPopupAsShown();
};

}  // namespace Nilo
