#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/system/Json.h"
#include "platform/system/TimeSpan.h"
#include "player/OrderedMap.h"
#include "player/Stat.h"
#include "player/StatType.h"

namespace Nilo {

// The player's named counters, kept in the profile under "_GameTracker". A counter exists once it
// was first raised or read. Main thread only.
class GameTracker {
public:
    static constexpr std::string_view TAG = "Stat: ";

    GameTracker() = default;
    GameTracker(const GameTracker& other);
    GameTracker& operator=(const GameTracker& other);
    GameTracker(GameTracker&&) noexcept = default;
    GameTracker& operator=(GameTracker&&) noexcept = default;

    // In first-insertion order, which is the order they are written in.
    OrderedMap<StatType, std::unique_ptr<Stat>> Stats;

    // 0 for a counter never raised (nothing is added). A timed counter past its deadline is set
    // to 0 and kept.
    int GetStatValue(StatType type);

    // With a period (daily counters pass LocalMidnight::TimeUntilNext()) the counter becomes a
    // timed one: it restarts at 1 when the deadline of its previous raise has passed, and its new
    // deadline is now + period. Without one, a missing counter starts as a plain one; a timed one
    // is still checked against its deadline and keeps it. Then the counter's after-increment
    // action runs.
    void IncrementStat(StatType type, std::optional<engine::TimeSpan> resetPeriod = std::nullopt);

    // 0; a timed counter is also stamped now. Nothing for a missing counter.
    void ResetStat(StatType type);

    engine::JsonValue ToJSON() const;
    // Members with an unknown name, without a value, or with an unreadable date or period are
    // left out; the first member of a name wins.
    static GameTracker FromJSON(const engine::JsonValue& node);
};

}  // namespace Nilo
