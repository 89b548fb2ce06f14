#pragma once

#include <string>

#include "platform/engine/Event.h"
#include "platform/system/TimeSpan.h"

namespace Nilo {

// The local-midnight clock of the daily features: the next midnight kept in the player profile,
// the seven-day gift calendar rolled forward, the free ordinary box refilled. It rolls over only
// when asked (the countdowns, the hub's daily-gift step), and only once now has passed the stored
// midnight: a clock turned back never re-grants anything.
class DailyTimer {
public:
    static constexpr int LastGiftIndex = 6;

    // Raised after every rollover.
    static inline engine::Event<> OnMidnightReset;

    // True when a midnight had passed and the clock rolled over.
    static bool CheckIfPassedMidnight();
    // To the stored midnight; past it, rolls over first.
    static engine::TimeSpan TimeRemainingUntilMidnight();
    // "25:03:07": whole total hours, minutes, seconds.
    static std::string FormatDurationAsHoursMinutesSeconds(engine::TimeSpan span);
    // "25hrs 03mins".
    static std::string FormatDurationAsHoursMinutes(engine::TimeSpan span);

    // A gift is waiting to be claimed.
    static bool GiftWaiting();
    // Keeps a stored calendar position inside the seven days (logged when it was not).
    static void ClampCalendar();

    static void ResetStatics() { OnMidnightReset.Clear(); }
};

}  // namespace Nilo
