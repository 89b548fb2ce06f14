/*
 * Shows the streak as two non-interactive sliders and one line of text, refreshed in each OnEnable
 * from the profile's counters and StreakManager's targets. Before the day's goal is reached, the
 * day bar animates the latest win. Afterwards, the text switches to the days and time left, and
 * both bars animate one after the other unless the device profile says this was already shown
 * today.
 */
#include "rewards/StreakCounterBasic.h"

#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerProfile.h"
#include "rewards/DailyTimer.h"
#include "rewards/RewardCounters.h"
#include "rewards/StreakManager.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

int Counter(StatType type) {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_GameTracker.GetStatValue(type) : 0;
}

void SetBar(const Ref<Slider>& bar, float value) {
    if (bar) bar->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

// The bar jumps to `from` at once and waits there through the delay, so a later animation doesn't
// show its end value first.
void RunBar(const Ref<Slider>& bar, float from, float to, float delay) {
    if (!bar) return;
    SetBar(bar, from);
    DOValue(*bar, std::clamp(to, 0.0f, 1.0f), StreakCounterBasic::FillSeconds).SetDelay(delay);
}

Slider* ProgressBar(GameObject* parent, std::string name, Vec2 at, Vec2 size) {
    using namespace UiBuild;
    GameObject* bar = Picture(parent, std::move(name), "ui/slider_track", at, size)->gameObject();
    RectTransform* fill =
        Picture(Fill(bar, "FillArea")->gameObject(), "Fill", "ui/slider_fill", {}, {0, 0})->rectTransform();
    // Stretched anchors with a zero size delta make the fill follow its parent area, whatever size
    // the bar was given.
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    fill->SetSizeDelta({0, 0});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetInteractable(false);
    return slider;
}

}  // namespace

void StreakCounterBasic::OnEnable() {
    const int wins = Counter(StatType::DailyWins);
    const int days = Counter(StatType::DaysWithTenWins);
    const int winTarget = StreakManager::GetDailyWinTarget();
    const int dayTarget = StreakManager::GetStreakDayTarget();
    const float daysDone = static_cast<float>(days) / dayTarget;
    if (_Description)
        LocalizationExtensions::SetLocalizedText(*_Description, "streak_basic",
                                                 std::vector<std::string>{std::to_string(winTarget - wins)});
    // This resting value stands unless the streak bar is animated at the end of the method.
    SetBar(_StreakSlider, daysDone);
    if (!StreakManager::IsDailyGoalCompleted()) {
        // Replays the latest win: with 7 wins of 15 the bar runs from 6/15 (0.4) to 7/15 (about
        // 0.47). The max keeps zero wins from starting below empty.
        RunBar(_DayProgress, static_cast<float>(std::max(wins - 1, 0)) / winTarget,
               static_cast<float>(std::min(wins, winTarget)) / winTarget, 0);
        return;
    }
    if (_Description)
        LocalizationExtensions::SetLocalizedText(
            *_Description, "streak_days_left",
            std::vector<std::string>{
                std::to_string(dayTarget - days),
                DailyTimer::FormatDurationAsHoursMinutes(DailyTimer::TimeRemainingUntilMidnight())});
    // Read before marking, because the mark sets the very date this compares with today's; in the
    // other order the animation would not play.
    const bool shownToday = StreakManager::HasShownDayStreakCompletedPopupToday();
    StreakManager::MarkDayStreakCompletedPopupAsShown();
    SetBar(_DayProgress, 1);
    if (shownToday) return;
    RunBar(_DayProgress, 0.9f, 1, 0);
    // The delay equals the day bar's fill time, so this bar starts when that one is full. On day 3
    // it runs from 2/5 to 3/5.
    RunBar(_StreakSlider, std::max(static_cast<float>(days - 1) / dayTarget, 0.0f), daysDone, FillSeconds);
}

GameObject* StreakCounterBasic::Build(GameObject* parent, Vec2 at) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "StreakBasic", at, {640, 110})->gameObject();
    Text* description = Label(root, "Description", "", 30, {0, 36}, {640, 44});
    description->SetColor(RewardCounters::kInk);
    ShrinkToFit(description, 0, 20);
    Slider* day = ProgressBar(root, "DayProgress", {-165, -12}, {300, 36});
    Slider* streak = ProgressBar(root, "StreakSlider", {165, -12}, {300, 36});
    auto* view = root->AddComponent<StreakCounterBasic>();
    view->_Description = description;
    view->_DayProgress = day;
    view->_StreakSlider = streak;
    return root;
}

}  // namespace Nilo
