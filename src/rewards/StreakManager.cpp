#include "rewards/StreakManager.h"

#include "app/App.h"
#include "app/Config.h"
#include "platform/system/Clock.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"

namespace Nilo {

namespace {

int Counter(StatType type) {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_GameTracker.GetStatValue(type) : 0;
}

}  // namespace

bool StreakManager::IsStreakAvailable() {
    return Counter(StatType::StreaksUnlocked) < static_cast<int>(Config::Settings::StreakOrder.size());
}

bool StreakManager::IsDailyGoalCompleted() {
    return Counter(StatType::DailyWinsAchieved) > 0;
}

bool StreakManager::IsStreakGoalCompleted() {
    return Counter(StatType::DaysWithTenWins) > GetStreakDayTarget() - 1;
}

void StreakManager::MarkStreakCompletedPopupAsShown() {
    if (App::m_PlayerLocalProfile)
        App::m_PlayerLocalProfile->_StreakCompletedShownToday = engine::Clock::LocalNow();
}

bool StreakManager::HasShownDayStreakCompletedPopupToday() {
    if (!App::m_PlayerLocalProfile) return false;
    const auto& shown = App::m_PlayerLocalProfile->_DayStreakCompletedShownToday;
    return shown && shown->Date() == engine::Clock::LocalNow().Date();
}

void StreakManager::MarkDayStreakCompletedPopupAsShown() {
    if (App::m_PlayerLocalProfile)
        App::m_PlayerLocalProfile->_DayStreakCompletedShownToday = engine::Clock::LocalNow();
}

}  // namespace Nilo
