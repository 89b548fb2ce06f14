#pragma once

#include <functional>
#include <memory>

#include "platform/system/DateTime.h"
#include "platform/system/StaticResets.h"
#include "platform/system/TimeSpan.h"
#include "player/IPostIncrementAction.h"
#include "player/Stat.h"

namespace Nilo {

// A counter that falls back to 0 once its deadline, LastPlayed + ResetPeriod, has passed: how the
// game keeps today's tallies. {"Value": n, "LastPlayed": date, "ResetPeriod": span}.
class TimeSensitiveStat final : public Stat, public IPostIncrementAction {
public:
    // What runs after each raise of a time-sensitive counter: the daily-wins streak rule, which
    // the streak installs. With none installed a raise does nothing more.
    using Rule = std::function<void(GameTracker& tracker, TimeSensitiveStat& raised)>;

    TimeSensitiveStat() = default;
    TimeSensitiveStat(std::string name, int value, engine::DateTime lastPlayed, engine::TimeSpan resetPeriod);

    engine::DateTime LastPlayed;  // local time of the latest raise; the minimum when never raised
    engine::TimeSpan ResetPeriod;

    // Strictly later than the deadline.
    bool DeadlinePassed(engine::DateTime localNow) const { return localNow - LastPlayed > ResetPeriod; }

    engine::JsonValue ToJSON() const override;
    std::unique_ptr<Stat> Clone() const override;
    void AfterIncrement(GameTracker& tracker) override;

    // Nothing, and a log line, when "LastPlayed" or "ResetPeriod" is missing or unreadable.
    static std::unique_ptr<TimeSensitiveStat> FromJSON(const engine::JsonValue& node);

    static void SetAfterIncrementRule(Rule rule);
    static void ResetAfterIncrementRule();
    TAMBREL_STATICS_RESET(ResetAfterIncrementRule);
};

}  // namespace Nilo
