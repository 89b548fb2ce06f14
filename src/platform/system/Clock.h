#pragma once

#include <memory>

#include "platform/system/DateTime.h"
#include "platform/system/StaticResets.h"
#include "platform/system/TimeSpan.h"

namespace engine {

// Where the wall clock comes from. The real one reads the system; tests install a FakeClock.
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual DateTime UtcNow() const = 0;
    // The local time zone's offset from UTC at the given instant (daylight saving included).
    virtual TimeSpan OffsetAt(DateTime utc) const = 0;
};

// The game's only door to the wall clock: nothing else reads the system time, so every timer,
// daily reward and save stamp can be driven from a test.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime LocalNow();
    static TimeSpan LocalOffset();  // the offset now
    static TimeSpan OffsetAt(DateTime utc);

    // A null source is logged and ignored.
    static void SetSource(std::shared_ptr<ClockSource> source);
    static void ResetSource();  // back to the system clock
    TAMBREL_STATICS_RESET(ResetSource);
    static std::shared_ptr<ClockSource> Source();
};

}  // namespace engine
