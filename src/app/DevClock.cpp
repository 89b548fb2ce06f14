#include "app/DevClock.h"

#include "hub/ambience/DayNightCycle.h"
#include "platform/system/Log.h"

namespace Nilo {

namespace {

std::shared_ptr<DevClock> Current() {
    return std::dynamic_pointer_cast<DevClock>(engine::Clock::Source());
}

}  // namespace

void DevClock::MoveAhead(engine::TimeSpan span) {
    auto clock = Current();
    if (!clock) {
        clock = std::make_shared<DevClock>(engine::Clock::Source());
        engine::Clock::SetSource(clock);
    }
    clock->ahead_ = clock->ahead_ + span;
    // The hub shows the new time of day at once, as it would when the player came back.
    if (auto cycle = DayNightCycle::inst) cycle->UpdateTime();
    engine::Log::Info("Developer tools: the clock is now " +
                      std::to_string(static_cast<long long>(clock->ahead_.TotalHours())) + " hours ahead");
}

engine::TimeSpan DevClock::Ahead() {
    auto clock = Current();
    return clock ? clock->ahead() : engine::TimeSpan{};
}

}  // namespace Nilo
