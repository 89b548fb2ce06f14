/*
 * Holds a settable UTC time and zone offset behind one mutex, so a test can move time on one
 * thread while others read it; the time stands still between calls to SetUtcNow and Advance.
 */
#include "platform/system/FakeClock.h"

namespace engine {

FakeClock::FakeClock(DateTime utcNow, TimeSpan offset)
    : now_(utcNow.WithKind(DateTimeKind::Utc)), offset_(offset) {}

DateTime FakeClock::UtcNow() const {
    std::lock_guard lock(mutex_);
    return now_;
}

TimeSpan FakeClock::OffsetAt(DateTime) const {
    std::lock_guard lock(mutex_);
    return offset_;
}

void FakeClock::SetUtcNow(DateTime utc) {
    std::lock_guard lock(mutex_);
    now_ = utc.WithKind(DateTimeKind::Utc);
}

void FakeClock::Advance(TimeSpan span) {
    std::lock_guard lock(mutex_);
    now_ = now_ + span;
}

void FakeClock::SetOffset(TimeSpan offset) {
    std::lock_guard lock(mutex_);
    offset_ = offset;
}

}  // namespace engine
