#pragma once

#include "platform/system/DateTime.h"
#include "platform/system/TimeSpan.h"

namespace Nilo {

// The coming local midnight, by the engine's clock: the deadline of the daily counters and of the
// daily-gift clock.
class LocalMidnight {
public:
    // Tomorrow's local date at 00:00.
    static engine::DateTime Next();
    // From now until Next().
    static engine::TimeSpan TimeUntilNext();
};

}  // namespace Nilo
