/*
 * Keeps the daily clock in the player profile by comparing local time with a stored midnight.
 * Passing it sets the next midnight, moves the gift day on, refills the box and then tells the
 * listeners. No timer runs here: a rollover happens inside a caller's check or its question about
 * the time left.
 */
#include "rewards/DailyTimer.h"

#include <algorithm>
#include <cstdio>

#include "app/App.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "player/LocalMidnight.h"
#include "player/PlayerProfile.h"

namespace Nilo {

using engine::TimeSpan;

// The offered day is held to -1 to 6 first, and the claimed day then to at most that. Example:
// offered 9 and claimed 8 both become 6; offered 3 and claimed 5 both become 3.
void DailyTimer::ClampCalendar() {
    if (!App::m_PlayerProfile) return;
    auto& p = *App::m_PlayerProfile;
    const int offered = std::clamp(p._DailyGiftIndex, -1, LastGiftIndex);
    const int claimed = std::clamp(p._DailyGiftClaimed, -1, offered);
    if (offered == p._DailyGiftIndex && claimed == p._DailyGiftClaimed) return;
    engine::Log::Warning("Daily gift: the stored calendar day " + std::to_string(p._DailyGiftIndex) +
                         " (claimed " + std::to_string(p._DailyGiftClaimed) +
                         ") is outside the seven days; kept at " + std::to_string(offered) + " (claimed " +
                         std::to_string(claimed) + ")");
    p._DailyGiftIndex = offered;
    p._DailyGiftClaimed = claimed;
}

bool DailyTimer::GiftWaiting() {
    if (!App::m_PlayerProfile) return false;
    ClampCalendar();
    return App::m_PlayerProfile->_DailyGiftClaimed < App::m_PlayerProfile->_DailyGiftIndex;
}

bool DailyTimer::CheckIfPassedMidnight() {
    if (!App::m_PlayerProfile) return false;
    auto& p = *App::m_PlayerProfile;
    // A stored midnight ahead, however far, stays: re-anchoring it would let a clock turned back
    // and forward again pass a second midnight.
    if (engine::Clock::LocalNow() <= p._Midnight) return false;
    // Moved ahead before the event goes out, so a listener that asks for the time left meets the
    // new midnight and does not roll over again.
    p._Midnight = LocalMidnight::Next();
    ClampCalendar();
    // An unclaimed gift holds the calendar: offered 3 and claimed 2 stay, while 3 and 3 become 4
    // and 3. One call adds one day at most, however long the absence.
    if (p._DailyGiftClaimed == p._DailyGiftIndex && p._DailyGiftIndex < LastGiftIndex)
        p._DailyGiftIndex = p._DailyGiftClaimed + 1;
    p._OrdinaryBox.Available = true;
    OnMidnightReset.Raise();
    return true;
}

TimeSpan DailyTimer::TimeRemainingUntilMidnight() {
    if (!App::m_PlayerProfile) return LocalMidnight::TimeUntilNext();
    TimeSpan left = App::m_PlayerProfile->_Midnight - engine::Clock::LocalNow();
    if (left < TimeSpan()) {
        CheckIfPassedMidnight();
        left = App::m_PlayerProfile->_Midnight - engine::Clock::LocalNow();
    }
    return left;
}

namespace {

// Fractions are dropped and a negative span becomes 0, so no minus sign reaches the text.
long long WholeSeconds(TimeSpan span) {
    return std::max(0LL, static_cast<long long>(span.TotalSeconds()));
}

}  // namespace

std::string DailyTimer::FormatDurationAsHoursMinutesSeconds(TimeSpan span) {
    const long long s = WholeSeconds(span);
    char text[40];
    // Hours are not wrapped at a day: 90187 seconds give 25, 1503 % 60 = 3 and 7, hence
    // "25:03:07".
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

std::string DailyTimer::FormatDurationAsHoursMinutes(TimeSpan span) {
    const long long s = WholeSeconds(span);
    char text[40];
    std::snprintf(text, sizeof text, "%02lldhrs %02lldmins", s / 3600, s / 60 % 60);
    return text;
}

}  // namespace Nilo
