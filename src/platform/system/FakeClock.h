#pragma once

#include <mutex>

#include "platform/system/Clock.h"

namespace engine {

// A clock a test sets and advances by hand, with a fixed time-zone offset.
class FakeClock final : public ClockSource {
public:
    explicit FakeClock(DateTime utcNow = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
                       TimeSpan offset = TimeSpan());

    DateTime UtcNow() const override;
    TimeSpan OffsetAt(DateTime utc) const override;

    void SetUtcNow(DateTime utc);
    void Advance(TimeSpan span);
    void SetOffset(TimeSpan offset);

private:
    mutable std::mutex mutex_;
    DateTime now_;
    TimeSpan offset_;
};

}  // namespace engine
