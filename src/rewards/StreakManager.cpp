/*
 * Turns raises of the daily win counter into streak days and hands out song sets as prizes in the
 * order of Config's StreakOrder. StreakRule, once installed, advances the day counter and the goal
 * flag; the query methods only compare those counters with the targets. StreaksUnlocked is both
 * the number of prizes used up and the index of the next one, shared by the search and the claim.
 * The popup marks live in the separate local profile.
 */
#include "rewards/StreakManager.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/music/SongsManager.h"
#include "hub/music/StudioManager.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "player/LocalMidnight.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/TimeSensitiveStat.h"

namespace Nilo {

namespace {

int Counter(StatType type) {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_GameTracker.GetStatValue(type) : 0;
}

}  // namespace

bool StreakManager::IsStreakAvailable() {
    // StreaksUnlocked indexes StreakOrder, so staying below its size also keeps FindStreakPrize
    // within bounds.
    return Counter(StatType::StreaksUnlocked) < static_cast<int>(Config::Settings::StreakOrder.size());
}

bool StreakManager::IsDailyGoalCompleted() {
    return Counter(StatType::DailyWinsAchieved) > 0;
}

bool StreakManager::IsStreakGoalCompleted() {
    return Counter(StatType::DaysWithTenWins) > GetStreakDayTarget() - 1;
}

void StreakManager::InstallStreakRule() {
    TimeSensitiveStat::SetAfterIncrementRule(&StreakRule);
}

void StreakManager::StreakRule(GameTracker& tracker, TimeSensitiveStat& raised) {
    // The rule is called for other counters too, so they are dismissed by name before the value is
    // looked at.
    if (raised.Name != "DailyWins" || raised.Value < GetDailyWinTarget()) return;
    // With five streak days reached the rule stops here, leaving DailyWins to climb past 15 rather
    // than restart.
    if (tracker.GetStatValue(StatType::DaysWithTenWins) >= GetStreakDayTarget()) return;
    tracker.IncrementStat(StatType::DaysWithTenWins);
    // The win count restarts at zero, so screens must ask IsDailyGoalCompleted before reading
    // DailyWins: after the 15th win it reads 0.
    raised.Value = 0;
    tracker.IncrementStat(StatType::DailyWinsAchieved, LocalMidnight::TimeUntilNext());
}

// Asking can change the profile: each fully owned set raises StreaksUnlocked before the next entry
// is tried. If the counter is 2 and that set is owned, it becomes 3 and entry 3 is tested. The
// raise also guarantees that the loop ends.
std::optional<Structs::Prize> StreakManager::FindStreakPrize() {
    while (IsStreakAvailable() && App::m_PlayerProfile) {
        const auto n = static_cast<std::size_t>(Counter(StatType::StreaksUnlocked));
        const auto* set = std::get_if<Enums::SongSets>(&Config::Settings::StreakOrder[n]);
        // An entry holding something other than a song set ends the search without being counted.
        if (!set) return std::nullopt;
        auto songs = SongsManager::Instance();
        if (!songs) return std::nullopt;
        if (songs->AllSongsInSetOwned(*set)) {
            App::m_PlayerProfile->_GameTracker.IncrementStat(StatType::StreaksUnlocked);
            continue;
        }
        auto record = songs->GetSongSetByEnum(*set);
        std::string name =
            record ? LocalizationExtensions::GetLocalizedText(record->LocalizationNameKey, record->ItemName)
                   : std::string(engine::EnumNames<Enums::SongSets>::ToName(*set));
        Structs::Prize prize;
        prize.title = name + " " + LocalizationExtensions::GetLocalizedText("generic_soundtrack");
        prize.type = {*set};
        return prize;
    }
    return std::nullopt;
}

bool StreakManager::ClaimStreakPrize() {
    if (!IsStreakClaimable() || !App::m_PlayerProfile) return false;
    auto prize = FindStreakPrize();
    // The search may have moved StreaksUnlocked past owned sets, so the condition is tested again
    // before anything is granted.
    if (!prize || !IsStreakClaimable()) return false;
    if (const auto* set = std::get_if<Enums::SongSets>(&prize->type.front())) {
        auto songs = SongsManager::Instance();
        if (songs) songs->AddAllSongsFromSetToInventory(*set);
        if (auto studio = StudioManager::Instance()) studio->SongUnlocked(*set);
        auto record = songs ? songs->GetSongSetByEnum(*set) : nullptr;
        auto registry = ReferenceHolder::Instance();
        if (record && registry) registry->ShowNewSong(*record);
    }
    App::m_PlayerProfile->_GameTracker.IncrementStat(StatType::StreaksUnlocked);
    // Saving comes after both the grant and the count, so the two are written together.
    App::SaveAllData(true, false);
    return true;
}

void StreakManager::MarkStreakCompletedPopupAsShown() {
    if (App::m_PlayerLocalProfile)
        App::m_PlayerLocalProfile->_StreakCompletedShownToday = engine::Clock::LocalNow();
}

bool StreakManager::HasShownDayStreakCompletedPopupToday() {
    if (!App::m_PlayerLocalProfile) return false;
    const auto& shown = App::m_PlayerLocalProfile->_DayStreakCompletedShownToday;
    // Calendar dates are compared, not elapsed time: a mark made at 23:59 no longer counts at
    // 00:01. An unset mark counts as not shown.
    return shown && shown->Date() == engine::Clock::LocalNow().Date();
}

void StreakManager::MarkDayStreakCompletedPopupAsShown() {
    if (App::m_PlayerLocalProfile)
        App::m_PlayerLocalProfile->_DayStreakCompletedShownToday = engine::Clock::LocalNow();
}

}  // namespace Nilo
