/*
 * Builds and fills the streak panel, used as a popup or embedded in a shop row, and the smaller
 * streak view with its win and day animations. The build functions create the objects and wire the
 * references; OnEnable then fills in texts, marks and buttons from StreakManager and the profile
 * counters. In the panel, Setup chooses between the prize and the all-claimed state and runs again
 * after a claim. StreakCounter instead starts a routine that reveals the newest win or day after a
 * short wait.
 */
#include "rewards/StreakPopup.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerProfile.h"
#include "rewards/RewardCounters.h"
#include "rewards/StreakCounterBasic.h"
#include "rewards/StreakManager.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

using RewardCounters::kInk;

int Counter(StatType type) {
    return App::m_PlayerProfile ? App::m_PlayerProfile->_GameTracker.GetStatValue(type) : 0;
}

std::string OutOfTarget(int wins) {
    return std::to_string(wins) + " / " + std::to_string(StreakManager::GetDailyWinTarget());
}

void SetKey(Text* text, std::string_view key, std::initializer_list<std::string> args = {}) {
    if (!text) return;
    const std::vector<std::string> list(args);
    LocalizationExtensions::SetLocalizedText(*text, key, list);
}

// A count of 3 turns on marks 0 to 2 and turns off the rest; a count above the list's size simply
// turns on all of them.
void ShowMarks(const std::vector<Ref<GameObject>>& marks, int shown) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->SetActive(static_cast<int>(i) < shown);
}

// Five day marks in a row under `parent`, each a check on a round plate.
std::vector<Ref<GameObject>> DayMarks(GameObject* parent, Vec2 at, float spacing, float size) {
    std::vector<Ref<GameObject>> marks;
    for (int i = 0; i < 5; ++i) {
        // Subtracting 2 centres the five marks on `at`: a spacing of 150 gives offsets of -300,
        // -150, 0, 150 and 300.
        const Vec2 where{at.x + spacing * (static_cast<float>(i) - 2), at.y};
        UiBuild::Picture(parent, "Plate" + std::to_string(i), "ui/button_round", where, {size, size});
        // Only the checks are returned, so ShowMarks leaves the plates visible as empty places for
        // days not yet reached.
        marks.emplace_back(
            UiBuild::Picture(parent, "Day" + std::to_string(i), "ui/check", where, {size * 0.7f, size * 0.7f})
                ->gameObject());
    }
    return marks;
}

}  // namespace

void StreakPopup::Awake() {
    // A reference that is empty or has no Button is passed over, which lets the embedded panel go
    // without a close button.
    auto bind = [this](const Ref<GameObject>& go, auto action) {
        if (!go) return;
        if (auto* button = go->GetComponent<Button>()) button->onClick.AddListener(*this, action);
    };
    bind(_Claim, [this] { Claim(); });
    bind(_LearnMore, [this] { LearnMore(); });
    bind(_Close, [this] { Hide(); });
    SetKey(_DayDescription.get(), "streak_games_a_day", {std::to_string(StreakManager::GetDailyWinTarget())});
}

void StreakPopup::OnEnable() {
    // An embedded panel skips the popup's base behaviour and only refreshes its contents.
    if (_IsPopup) PopupAnimation::OnEnable();
    Setup();
}

// Does nothing when embedded, so Claim and LearnMore can call it in either form.
void StreakPopup::Hide() {
    if (_IsPopup) Close();
}

void StreakPopup::Setup() {
    // This search comes before the counters are read below because it can count owned sets as
    // claimed, which affects whether a prize is still available.
    prize = StreakManager::IsStreakAvailable() ? StreakManager::FindStreakPrize() : std::nullopt;
    if (!prize) {
        if (_Available) _Available->SetActive(false);
        if (_GotAll) _GotAll->SetActive(true);
        SetKey(_Title.get(), "generic_check_back_later");
        if (_Close) _Close->SetActive(true);
        return;
    }
    if (_GotAll) _GotAll->SetActive(false);
    if (_Available) _Available->SetActive(true);
    if (_Title) _Title->SetText(prize->title);
    const std::string target = std::to_string(StreakManager::GetDailyWinTarget());
    SetKey(_Description.get(), "streak_games_a_day_unlock", {target, prize->title});
    // StreakRule sets DailyWins back to 0 when the goal is reached; without this substitution the
    // label would read "0 / 15" instead of "15 / 15".
    const int wins = StreakManager::IsDailyGoalCompleted() ? StreakManager::GetDailyWinTarget()
                                                           : Counter(StatType::DailyWins);
    if (_DayCounter) _DayCounter->SetText(OutOfTarget(wins));
    const int days = Counter(StatType::DaysWithTenWins);
    ShowMarks(_Streaks, days);
    if (days > 0)
        SetKey(_StreakText.get(), "streak_day_value", {std::to_string(days)});
    else
        SetKey(_StreakText.get(), "streak_start_streak");

    const bool claimable = StreakManager::IsStreakClaimable();
    if (claimable) Services::Analytics::Analytics::LogEvent("screen_won_streak");
    // While a prize waits, the close button is hidden and Claim takes its place as the way out.
    if (_Close) _Close->SetActive(!claimable);
    // Switches the label's parent, the Today row, so that the day description inside it disappears
    // along with the counter.
    if (_DayCounter && _DayCounter->gameObject()->parent())
        _DayCounter->gameObject()->parent()->SetActive(!claimable);
    // Claim and LearnMore occupy the same spot in the frame, so their states must stay opposite
    // here.
    if (_Claim) _Claim->SetActive(claimable);
    if (_LearnMore) _LearnMore->SetActive(!claimable);
}

void StreakPopup::Claim() {
    StreakManager::ClaimStreakPrize();
    Hide();
    // The embedded panel stays on screen after Hide, so its contents have to be drawn again from
    // the changed counters.
    Setup();
}

void StreakPopup::LearnMore() {
    Hide();
    auto registry = ReferenceHolder::Instance();
    if (registry && registry->_IAPShop) registry->_IAPShop->SetActive(false);
    if (auto controller = UIController::Instance()) controller->LoadMap();
    // From another scene the hub needs a moment to come back before its camera can move.
    auto toGames = [] {
        // The map is looked up when the lambda runs, not when it is created, so a delayed call
        // finds the controller that exists by then.
        if (auto map = MapController::Instance()) map->GotoGameSection(true);
    };
    // The lambda captures nothing, so the delayed call does not depend on this popup still being
    // there when it fires.
    if (SceneManager::GetActiveScene().name() != "Map")
        DOVirtual::DelayedCall(LearnMoreDelay, toGames);
    else
        toGames();
}

namespace {

// The streak panel's contents inside `frame`, laid out for a 1200 x 800 frame shrunk by `scale`
// about its middle, moved up by `lift`.
StreakPopup* BuildPanel(GameObject* root, GameObject* frame, float scale, float lift) {
    using namespace UiBuild;
    // Positions are scaled first and then lifted: with scale 0.6 and lift 40, y = -290 becomes
    // -174 + 40 = -134. Sizes are only scaled.
    auto at = [&](float x, float y) { return Vec2{x * scale, y * scale + lift}; };
    auto size = [&](float w, float h) { return Vec2{w * scale, h * scale}; };
    Label(frame, "Title", "", 68 * scale, at(0, 290), size(1000, 110));
    GameObject* available = Fill(frame, "Available")->gameObject();
    Text* description = Label(available, "Description", "", 44 * scale, at(0, 150), size(1000, 120));
    description->SetWrapping(true);
    description->SetColor(kInk);
    Text* streakText = Label(available, "StreakText", "", 50 * scale, at(0, 50), size(900, 70));
    streakText->SetColor(kInk);
    auto marks = DayMarks(available, at(0, -60), 150 * scale, 110 * scale);
    GameObject* day = Rect(available, "Today", at(0, -170), size(900, 70))->gameObject();
    Label(day, "DayCounter", "", 48 * scale, {}, size(300, 70))->SetColor(kInk);
    // Placed relative to the Today row, which `at` has already lifted, so only the scale is
    // applied; using `at` here would lift it twice.
    Label(day, "DayDescription", "", 36 * scale, {0, -50 * scale}, size(900, 50))->SetColor(kInk);
    GameObject* gotAll = Fill(frame, "GotAll")->gameObject();
    Picture(gotAll, "Check", "ui/check", at(0, 20), size(200, 200));
    gotAll->SetActive(false);
    PushButton(frame, "Claim", "ui/button_green", at(0, -290), size(420, 130), " ");
    Localize(frame->Find("Claim/Text")->GetComponent<Text>(), "generic_claim");
    PushButton(frame, "LearnMore", "ui/button_green", at(0, -290), size(420, 130), " ");
    Localize(frame->Find("LearnMore/Text")->GetComponent<Text>(), "generic_learn_more");
    // Prize names and labels run longer in other languages: one line each, shrunk to fit; the
    // description shrinks to stay in its lines.
    ShrinkToFit(frame->Find("Title")->GetComponent<Text>(), 40 * scale);
    for (const char* button : {"Claim/Text", "LearnMore/Text"})
        ShrinkToFit(frame->Find(button)->GetComponent<Text>(), 40 * scale, 18);
    ShrinkToFitLines(description);

    auto* panel = root->AddComponent<StreakPopup>();
    // These lookups go by object name and path, so renaming or moving a child above means changing
    // the matching string here.
    panel->_Title = Bind<Text>(*frame, "Title");
    panel->_Available = available;
    panel->_GotAll = gotAll;
    panel->_Description = description;
    panel->_StreakText = streakText;
    panel->_Streaks = marks;
    panel->_DayCounter = Bind<Text>(*frame, "Available/Today/DayCounter");
    panel->_DayDescription = Bind<Text>(*frame, "Available/Today/DayDescription");
    panel->_Claim = frame->Find("Claim");
    panel->_LearnMore = frame->Find("LearnMore");
    return panel;
}

}  // namespace

GameObject* StreakPopup::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = PopupPanel(parent, "StreakPopup", {1200, 800});
    GameObject* frame = root->Find("Frame");
    StreakPopup* popup = BuildPanel(root, frame, 1, 0);
    PushButton(frame, "Close", "ui/button_close", {560, 350}, {110, 110});
    // These fields belong to the popup base and are set only here; the embedded row leaves them
    // alone.
    popup->_Destroy = true;
    popup->_ObjToDeactivate = root;
    popup->_Banner = Bind<RectTransform>(*root, "Frame");
    popup->_Close = frame->Find("Close");
    // The root is left inactive, so the popup stays out of sight until it is activated, when
    // OnEnable fills it.
    root->SetActive(false);
    return root;
}

GameObject* StreakPopup::BuildShopRow(GameObject* parent) {
    using namespace UiBuild;
    constexpr Vec2 kRowSize{760, 600};
    GameObject* row = Picture(parent, "Streak", "ui/shop_row_paper", {}, kRowSize)->gameObject();
    auto* element = row->AddComponent<LayoutElement>();
    element->SetPreferredWidth(kRowSize.x);
    element->SetPreferredHeight(kRowSize.y);
    // At 0.6 the 1200 x 800 layout takes 720 x 480 of the 760 x 600 row. The lift puts the
    // buttons' lower edge at -134 - 39 = -173, just above the compact view, whose top is at -232 +
    // 55 = -177.
    StreakPopup* panel = BuildPanel(row, row, 0.6f, 40);
    // Must be false before Hide or OnEnable runs, or the row would act as a popup.
    panel->_IsPopup = false;
    panel->_Title->SetColor(kInk);
    // The compact view under the panel says what today still needs.
    if (GameObject* day = row->Find("Available/Today/DayDescription")) day->SetActive(false);
    // With the reference cleared, SetKey skips the hidden label.
    panel->_DayDescription.Reset();
    StreakCounterBasic::Build(row, {0, -232});
    return row;
}

void StreakCounter::OnEnable() {
    SetKey(_Description.get(), "streak_games_a_day", {std::to_string(StreakManager::GetDailyWinTarget())});
    const int days = Counter(StatType::DaysWithTenWins);
    if (!StreakManager::IsDailyGoalCompleted()) {
        if (_Day) _Day->SetActive(true);
        if (_Streak) _Streak->SetActive(false);
        const int wins = Counter(StatType::DailyWins);
        // Starts one win behind so that CountUp can reveal the new one: for 7 wins it shows "6 /
        // 15", then "7 / 15".
        if (_Counter) _Counter->SetText(OutOfTarget(std::max(wins - 1, 0)));
        StartRoutine(CountUp(wins));
        return;
    }
    StreakManager::MarkStreakCompletedPopupAsShown();
    if (_Day) _Day->SetActive(false);
    if (_Streak) _Streak->SetActive(true);
    ShowMarks(_StreakCompletes, std::min(days, 5));
    SetKey(_StreakCounter.get(), "streak_day_value", {std::to_string(days)});
    // The newest day's mark is at index days - 1. The range test protects that index when there
    // are no days or more days than marks.
    if (days >= 1 && days <= static_cast<int>(_StreakCompletes.size()) && _StreakCompletes[days - 1]) {
        GameObject* mark = _StreakCompletes[days - 1].get();
        if (_StreakParticle) {
            // The burst is switched off while it moves, so it can only appear when GrowMark turns
            // it on. Its position and scale are reset because they are relative to the new parent.
            _StreakParticle->SetActive(false);
            _StreakParticle->SetParent(mark, false);
            RectTransform::Of(_StreakParticle.get())->SetAnchoredPosition({0, 0});
            _StreakParticle->transform.localScale = {1, 1, 1};
        }
        // Shrunk to nothing before the routine's wait, otherwise the finished mark would be
        // visible for half a second before growing.
        mark->transform.localScale = {0, 0, 1};
        StartRoutine(GrowMark(_StreakCompletes[days - 1]));
    }
}

Routine StreakCounter::CountUp(int wins) {
    co_await WaitSeconds(0.5);
    if (_Particle) _Particle->SetActive(true);
    // Wins can exceed the target once all five streak days are reached, since StreakRule then
    // stops resetting them; 17 is shown as "15 / 15".
    if (_Counter) _Counter->SetText(OutOfTarget(std::min(wins, StreakManager::GetDailyWinTarget())));
}

// Takes its own copy of the reference, because it is used again after the wait, and tests it there
// before scaling.
Routine StreakCounter::GrowMark(Ref<GameObject> mark) {
    co_await WaitSeconds(0.5);
    if (_StreakParticle) _StreakParticle->SetActive(true);
    // OutBack overshoots full size slightly before settling, which gives the mark a small pop.
    if (mark) DOScale(mark->transform, 1.0f, 0.5f).SetEase(Ease::OutBack);
}

GameObject* StreakCounter::Build(GameObject* parent, Vec2 at) {
    using namespace UiBuild;
    GameObject* root = Rect(parent, "Streak", at, {420, 200})->gameObject();
    Text* description = Label(root, "Description", "", 32, {0, 55}, {420, 50});
    description->SetColor(kInk);
    ShrinkToFit(description, 0, 20);
    GameObject* day = Fill(root, "Day")->gameObject();
    Label(day, "Counter", "", 52, {0, -10}, {300, 70})->SetColor(kInk);
    GameObject* streak = Fill(root, "StreakDays")->gameObject();
    Label(streak, "StreakCounter", "", 40, {0, -70}, {400, 50})->SetColor(kInk);
    auto marks = DayMarks(streak, {0, 0}, 78, 64);
    // The day and streak groups share the same area, so just one starts active; OnEnable picks
    // which to show each time.
    streak->SetActive(false);
    // The bursts that greet a new win and a new streak day.
    Image* particle = Picture(day, "Particle", "ui/sparkles", {150, -10}, {90, 90});
    Image* streakParticle = Picture(streak, "StreakParticle", "ui/sparkles", {}, {100, 100});
    for (Image* burst : {particle, streakParticle}) {
        // The bursts are decoration and must not catch touches meant for what lies beneath them.
        burst->SetRaycastTarget(false);
        burst->gameObject()->SetActive(false);
    }
    auto* counter = root->AddComponent<StreakCounter>();
    counter->_Particle = particle->gameObject();
    counter->_StreakParticle = streakParticle->gameObject();
    counter->_Description = description;
    counter->_Counter = Bind<Text>(*root, "Day/Counter");
    counter->_StreakCounter = Bind<Text>(*root, "StreakDays/StreakCounter");
    counter->_Day = day;
    counter->_Streak = streak;
    counter->_StreakCompletes = marks;
    return root;
}

}  // namespace Nilo
