/*
 * Gives a counter its reset deadline in saved form and a hook that runs after a raise. The JSON is
 * the base counter's with the date and the period added, and reading refuses the whole counter
 * when either of them fails. The hook is a single rule shared by all counters of the process,
 * installed from outside.
 */
#include "player/TimeSensitiveStat.h"

#include "platform/system/Log.h"
#include "player/SavedDate.h"
#include "player/TimeSpanText.h"

namespace Nilo {
namespace {

// Created on first use, so a rule can be installed at any point of start-up.
TimeSensitiveStat::Rule& InstalledRule() {
    static TimeSensitiveStat::Rule rule;
    return rule;
}

}  // namespace

TimeSensitiveStat::TimeSensitiveStat(std::string name, int value, engine::DateTime lastPlayed,
                                     engine::TimeSpan resetPeriod)
    : Stat(std::move(name), value), LastPlayed(lastPlayed), ResetPeriod(resetPeriod) {}

engine::JsonValue TimeSensitiveStat::ToJSON() const {
    engine::JsonValue json = Stat::ToJSON();
    json["LastPlayed"] = SavedDate::Write(LastPlayed);
    json["ResetPeriod"] = TimeSpanText::ToConstant(ResetPeriod);
    return json;
}

std::unique_ptr<Stat> TimeSensitiveStat::Clone() const {
    // The copy constructor of this class is implicit and public, so make_unique works here
    // although the base's is protected.
    return std::make_unique<TimeSensitiveStat>(*this);
}

void TimeSensitiveStat::AfterIncrement(GameTracker& tracker) {
    // A copy: the rule may raise other counters, and those raises run it again.
    if (Rule rule = InstalledRule()) rule(tracker, *this);
}

std::unique_ptr<TimeSensitiveStat> TimeSensitiveStat::FromJSON(const engine::JsonValue& node) {
    // Not logged, because a plain counter's node looks like this too: it holds a "Value" and no
    // "LastPlayed".
    if (!node.is_object() || !node.contains("LastPlayed")) return nullptr;
    if (!node.contains("ResetPeriod")) {
        engine::Log::Warning("Stat: a timed counter without \"ResetPeriod\" is dropped");
        return nullptr;
    }
    const std::string lastPlayedText = engine::Json::GetString(node, "LastPlayed");
    const std::string periodText = engine::Json::GetString(node, "ResetPeriod");
    auto lastPlayed = SavedDate::Read(lastPlayedText);
    auto period = TimeSpanText::ParseConstant(periodText);
    if (!lastPlayed || !period) {
        engine::Log::Warning("Stat: unreadable \"LastPlayed\" '" + lastPlayedText + "' or \"ResetPeriod\" '" +
                             periodText + "'; the counter is dropped");
        return nullptr;
    }
    // The name stays empty, as the JSON carries none; the caller has to fill it in.
    return std::make_unique<TimeSensitiveStat>(std::string(), engine::Json::GetInt(node, "Value"),
                                               *lastPlayed, *period);
}

void TimeSensitiveStat::SetAfterIncrementRule(Rule rule) {
    InstalledRule() = std::move(rule);
}

void TimeSensitiveStat::ResetAfterIncrementRule() {
    // An empty rule tests as false in AfterIncrement, so raises then do nothing more.
    InstalledRule() = nullptr;
}

}  // namespace Nilo
