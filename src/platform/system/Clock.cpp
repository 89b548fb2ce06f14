/*
 * Answers time questions through a replaceable source held in shared state. Each query takes its
 * own shared_ptr to the source under the mutex and calls it after the lock is released, so a
 * source being replaced on another thread stays alive until the query ends.
 */
#include "platform/system/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include "platform/system/Log.h"

namespace engine {
namespace {

class SystemClockSource final : public ClockSource {
public:
    DateTime UtcNow() const override {
        auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
        // One tick is 100 nanoseconds, so one second gives 10,000,000 ticks; finer parts are cut
        // off.
        auto ticks =
            std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                sinceEpoch);
        return DateTime(DateTime::UnixEpochTicks + ticks.count(), DateTimeKind::Utc);
    }

    TimeSpan OffsetAt(DateTime utc) const override {
        // Straight from the ticks: the argument is an instant whatever its kind says.
        std::int64_t sinceEpoch = utc.Ticks() - DateTime::UnixEpochTicks;
        std::time_t when = static_cast<std::time_t>(sinceEpoch / TimeSpan::TicksPerSecond);
        std::tm local{};
        // An instant the system cannot convert gets offset zero, so local time then equals UTC.
        if (!localtime_r(&when, &local)) return TimeSpan();
        return TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
    }
};

struct ClockState {
    std::mutex mutex;
    // Starts with the system source, and SetSource refuses null, so queries need no null check.
    std::shared_ptr<ClockSource> source = std::make_shared<SystemClockSource>();
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

std::shared_ptr<ClockSource> Clock::Source() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.source;
}

DateTime Clock::UtcNow() {
    // The kind is stamped here, whatever the installed source put on its value.
    return Source()->UtcNow().WithKind(DateTimeKind::Utc);
}

DateTime Clock::LocalNow() {
    // One source serves both calls, so the time and its offset belong together even if the source
    // is swapped meanwhile. 12:00 UTC with an offset of two hours gives 14:00, marked Local.
    auto source = Source();
    DateTime utc = source->UtcNow();
    return DateTime((utc + source->OffsetAt(utc)).Ticks(), DateTimeKind::Local);
}

TimeSpan Clock::LocalOffset() {
    auto source = Source();
    return source->OffsetAt(source->UtcNow());
}

TimeSpan Clock::OffsetAt(DateTime utc) {
    return Source()->OffsetAt(utc);
}

void Clock::SetSource(std::shared_ptr<ClockSource> source) {
    if (!source) {
        Log::Warning("Clock::SetSource was given no source; keeping the current one");
        return;
    }
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
}

void Clock::ResetSource() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.source = std::make_shared<SystemClockSource>();
}

}  // namespace engine
