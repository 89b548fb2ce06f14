/*
 * Finds the next midnight by cutting the clock's local time to its date and adding a day.
 */
#include "player/LocalMidnight.h"

#include "platform/system/Clock.h"

namespace Nilo {

engine::DateTime LocalMidnight::Next() {
    return engine::Clock::LocalNow().Date().AddDays(1);
}

engine::TimeSpan LocalMidnight::TimeUntilNext() {
    // Read once, so both terms belong to the same day.
    const engine::DateTime now = engine::Clock::LocalNow();
    return now.Date().AddDays(1) - now;
}

}  // namespace Nilo
