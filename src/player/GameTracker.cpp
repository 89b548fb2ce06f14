/*
 * Counts things by StatType and carries the counters to and from JSON. A counter is a plain Stat
 * or a TimeSensitiveStat whose tally lapses at a deadline. Nothing here runs at the moment a
 * deadline passes, so GetStatValue and IncrementStat test it against the local clock when called.
 * After a raise, a counter that implements IPostIncrementAction is handed the tracker and can act
 * on it.
 */
#include "player/GameTracker.h"

#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "player/IPostIncrementAction.h"
#include "player/TimeSensitiveStat.h"

namespace Nilo {
namespace {

std::string NameOf(StatType type) {
    return engine::EnumNames<StatType>::ToName(type);
}

}  // namespace

// The counters are held by unique pointers, so each one has to be cloned; the copy then counts
// independently of the original.
GameTracker::GameTracker(const GameTracker& other) {
    for (const auto& [type, stat] : other.Stats) Stats.Set(type, stat->Clone());
}

GameTracker& GameTracker::operator=(const GameTracker& other) {
    if (this != &other) *this = GameTracker(other);
    return *this;
}

int GameTracker::GetStatValue(StatType type) {
    auto* stat = Stats.Find(type);
    if (!stat) return 0;
    // A lapsed tally is zeroed on reading, but LastPlayed stays as it was, so merely looking at a
    // counter is not recorded as play.
    if (auto* timed = dynamic_cast<TimeSensitiveStat*>(stat->get());
        timed && timed->DeadlinePassed(engine::Clock::LocalNow()))
        timed->Value = 0;
    return (*stat)->Value;
}

void GameTracker::IncrementStat(StatType type, std::optional<engine::TimeSpan> resetPeriod) {
    const engine::DateTime now = engine::Clock::LocalNow();
    auto* slot = Stats.Find(type);
    if (resetPeriod) {
        // A plain counter found here is replaced and its tally dropped: one standing at 7 becomes
        // a timed one at 0, and this raise brings it to 1.
        if (!slot || !dynamic_cast<TimeSensitiveStat*>(slot->get()))
            slot = &Stats.Set(type, std::make_unique<TimeSensitiveStat>(
                                        NameOf(type), 0, engine::DateTime::MinValue(), *resetPeriod));
        auto& timed = static_cast<TimeSensitiveStat&>(**slot);
        // The deadline is tested before LastPlayed and ResetPeriod change, so an existing timed
        // counter is judged by its old period and the new one applies from the next call.
        timed.Value = timed.DeadlinePassed(now) ? 1 : timed.Value + 1;
        timed.LastPlayed = now;
        timed.ResetPeriod = *resetPeriod;
        engine::Log::Info(std::string(TAG) + "incrementing " + timed.Name + " to " +
                          std::to_string(timed.Value));
    } else {
        if (!slot) slot = &Stats.Set(type, std::make_unique<Stat>(NameOf(type), 0));
        if (auto* timed = dynamic_cast<TimeSensitiveStat*>(slot->get());
            timed && timed->DeadlinePassed(now)) {
            // Yesterday's tally must not carry over into today's; the stored period is all there is
            // to measure the new deadline by.
            timed->Value = 1;
            timed->LastPlayed = now;
        } else {
            (*slot)->IncrementValue();
        }
    }
    // The action may add counters, which moves the slots but never the counters themselves.
    Stat& raised = **slot;
    if (auto* action = dynamic_cast<IPostIncrementAction*>(&raised)) action->AfterIncrement(*this);
}

void GameTracker::ResetStat(StatType type) {
    auto* stat = Stats.Find(type);
    if (!stat) return;
    if (auto* timed = dynamic_cast<TimeSensitiveStat*>(stat->get()))
        timed->LastPlayed = engine::Clock::LocalNow();
    (*stat)->Value = 0;
}

engine::JsonValue GameTracker::ToJSON() const {
    engine::JsonValue json = engine::JsonValue::object();
    // Enumerator names are the keys, so renaming one makes FromJSON drop the counters saved under
    // the old name.
    for (const auto& [type, stat] : Stats) json[NameOf(type)] = stat->ToJSON();
    return json;
}

GameTracker GameTracker::FromJSON(const engine::JsonValue& node) {
    GameTracker tracker;
    if (!node.is_object()) {
        if (!node.is_null())
            engine::Log::Warning(std::string(TAG) + "the counters are no object; none are read");
        return tracker;
    }
    for (const auto& [key, member] : node.items()) {
        auto type = engine::EnumNames<StatType>::Parse(key);
        if (!type) {
            engine::Log::Warning(std::string(TAG) + "'" + key + "' names no counter; it is dropped");
            continue;
        }
        std::unique_ptr<Stat> stat;
        // LastPlayed is what marks a timed counter; a member without it is read as a plain one.
        if (member.is_object() && member.contains("LastPlayed"))
            stat = TimeSensitiveStat::FromJSON(member);
        else
            stat = Stat::FromJSON(member);
        if (!stat) continue;
        stat->Name = NameOf(*type);
        tracker.Stats.TryAdd(*type, std::move(stat));
    }
    return tracker;
}

}  // namespace Nilo
