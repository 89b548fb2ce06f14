/*
 * Runs one day of the tea shop, from seeding the random generator to the win or lose panel. Awake
 * and Start work out the day's numbers, and nothing spawns until the OnInGame event sets go.
 * Update then brings in customers, while served customers add hearts that move the bar. The day is
 * won when the bar's animation ends full, or is judged once the last customer has left. Pauses and
 * lessons stop the global time scale, so each way out of the screen has to set it running again.
 */
#include "teashop/LevelController.h"

#include <algorithm>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingPopup.h"
#include "teashop/CookingTutorial.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/HeartEffect.h"
#include "teashop/ItemUnlocked.h"
#include "teashop/TrayDroppable.h"
#include "ui/TutorialCutout.h"

namespace Nilo {

using namespace engine;
using Services::Analytics::Analytics;

namespace {
constexpr Enums::MainGames kGame = Enums::MainGames::VodirivAdiro_Boba;

// Counts as not ready when no ad manager exists yet.
bool RewardReady() {
    auto* ads = Services::Ads::AdManager::Existing();
    return ads && ads->IsRewardReady();
}

void PlayEffect(Enums::SoundEffects effect) {
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(effect);
}
}  // namespace

// Day 47 with a draw of -1 gives 4 - 1 + 5 = 8 customers. The draw happens even on day 1, where
// the result is replaced by 2, so the generator advances by one step whatever the day. The floor
// of 5 applies only after day 5.
int LevelController::CustomersForDay(int day) {
    int c = day / 10 + Random::Range(-2, 3) + 5;
    c = std::min(c, 20);
    if (day > 5 && c <= 4) c = 5;
    if (day == 1) c = 2;
    return c;
}

// Seconds taken off a customer's patience, rising in a straight line between the two fixed ends:
// day 26 gives 5 * 6 / 15 = 2. Days 20 and 35 give exactly 0 and 5, so there is no jump at either
// end.
float LevelController::DifficultyForDay(int day) {
    if (day < 20) return 0;
    if (day > 35) return 5;
    return 5.0f * static_cast<float>(day - 20) / 15.0f;
}

// The integer division drops one second every ten days: 10 up to day 9, 6 on day 45, and 3 from
// day 70 on.
float LevelController::SpawnSeconds(int day) {
    return static_cast<float>(std::max(10 - day / 10, 3));
}

int LevelController::ItemsPerOrder(int day) {
    return Random::Range(1, day <= 20 ? 3 : 4);
}

int LevelController::SeatsForDay(int day) {
    return day < 4 ? 1 : day <= 12 ? 2 : 3;
}

void LevelController::Awake() {
    SetInstance(this);
    day_ = GameLevelController::GetLevel(kGame);
    // Saved only by the first screen of a visit. A retry finds the value already set and must not
    // overwrite it, or the seeded state would be handed back as if it were the original.
    if (!visitState_) visitState_ = Random::state();
    Random::InitState(day_);
}

void LevelController::OnEnable() {
    inGame_ = CookingGameStateController::OnInGame.Subscribe([this] { HideUpgradeButton(); });
}

void LevelController::OnDisable() {
    // Dropping the subscription here pairs with OnEnable, so enabling the screen again does not
    // leave two listeners.
    inGame_ = {};
    if (_WinParticle) _WinParticle->SetActive(false);
    if (_WinText) _WinText->SetActive(false);
    // A paused day never leaves the hub frozen.
    Time::SetTimeScale(1);
}

void LevelController::OnDestroy() {
    Time::SetTimeScale(1);
    // A screen replaced by TryAgain leaves the saved state for its successor; otherwise the
    // generator goes back to where it stood before the visit.
    if (!replaced_ && visitState_) {
        Random::SetState(*visitState_);
        visitState_.reset();
    }
}

void LevelController::Start() {
    Time::SetTimeScale(1);
    if (_BackgroundImage && !_BgSprs.empty()) {
        // One background per twenty days: days 1 to 20 use the first, day 21 the second, and days
        // past the end of the list keep the last.
        const int index = std::min<int>(static_cast<int>(_BgSprs.size()) - 1, std::max(day_ - 1, 0) / 20);
        _BackgroundImage->SetSprite(Sprite::Load(_BgSprs[static_cast<std::size_t>(index)]));
    }
    // Seeded just before the draw, so the count depends on the day alone.
    Random::InitState(day_);
    customersToSpawnToday = CustomersForDay(day_);
    customersSpawnedToday = 0;
    difficultyAdjustment = DifficultyForDay(day_);
    ShowCount(_CustomerCountTopText.get(), customersToSpawnToday);
    ShowCount(_CustomerCountText.get(), customersToSpawnToday);
    const std::vector<std::string> dayArg{std::to_string(day_)};
    if (_DayText) LocalizationExtensions::SetLocalizedText(*_DayText, "generic_day", dayArg);
    if (_LoseDayText) LocalizationExtensions::SetLocalizedText(*_LoseDayText, "generic_day", dayArg);
    if (_StartDayText)
        LocalizationExtensions::SetLocalizedText(*_StartDayText, "vodiriv_adiro_start_day", dayArg);

    // Fixed here for the whole day. ContinueUsed raises the customer count but not this total,
    // which is how a continue lowers HeartTarget.
    totalHearts = static_cast<int>(kHeartsPerCustomer) * customersToSpawnToday;
    heartsHandled.assign(heartPositions.size(), false);
    if (_HeartBar) {
        auto* bar = RectTransform::Of(_HeartBar->gameObject());
        const float width = bar ? bar->rect().width : 0;
        for (std::size_t i = 0; i < _HeartContainer.size() && i < heartPositions.size(); ++i)
            if (auto& mark = _HeartContainer[i]) {
                const Vec2 at = mark->anchoredPosition();
                // Positions are shares of the bar, turned into offsets from its middle: on a bar
                // 400 wide, 0.05 lands at -180 and 0.99 at 196.
                mark->SetAnchoredPosition({width * (heartPositions[i] - 0.5f), at.y});
            }
        _HeartBar->SetValueWithoutNotify(0);
    }
    if (auto* popup = ItemUnlocked::OfScreen(*gameObject())) popup->ShouldShow();
    UserFunctions::UserStartedGame();
    go = false;
}

void LevelController::ShowCount(Text* text, int count) {
    if (text) text->SetText(std::to_string(count));
}

// Runs when the game state reports that play has begun, and setting go is what lets Update spawn.
// Day 1 also opens the intro with time stopped until CloseIntro.
void LevelController::HideUpgradeButton() {
    if (_BackBtn) _BackBtn->SetActive(false);
    if (_PauseBtn) _PauseBtn->SetActive(true);
    if (_DayText)
        if (auto* parent = _DayText->transform().parent()) parent->gameObject()->SetActive(true);
    go = true;
    if (day_ == 1) {
        if (_Tutorial) _Tutorial->SetActive(true);
        Pause(false);
        // Offers the first lesson only if the tray is still empty or absent by then. The handle is
        // kept so that StopCupTween or a win can cancel the reminder.
        cupTween = DOVirtual::DelayedCall(6, [this] {
                       auto tray = TrayDroppable::Instance();
                       if (!tray || tray->IsEmpty()) DoTutorial(0);
                   }).SetTarget(this);
    }
}

void LevelController::CloseIntro() {
    if (_Tutorial) _Tutorial->SetActive(false);
    UnPause();
}

void LevelController::Update() {
    if (!go || completedLevel) return;
    spawnTimer -= Time::deltaTime();
    auto manager = customerManager ? customerManager : CustomerManager::Instance();
    // The timer starts at 0, so the first customer is tried on the first frame of play. It is
    // reset only after a successful spawn; a refused one sets spawnWhenReady, and the attempt is
    // repeated on later frames without counting a customer.
    if ((spawnTimer <= 0 || spawnWhenReady) && customersSpawnedToday < customersToSpawnToday) {
        if (manager && manager->SpawnCustomer()) {
            ++customersSpawnedToday;
            spawnWhenReady = false;
            ShowCount(_CustomerCountTopText.get(), customersToSpawnToday - customersSpawnedToday);
            spawnTimer = SpawnSeconds(day_);
        } else {
            spawnWhenReady = true;
        }
    }
    // Both conditions are needed: an empty shop between two arrivals must not end the day. Without
    // a manager, nobody is counted as waiting.
    if (customersSpawnedToday == customersToSpawnToday && (!manager || manager->GetCurrentCustomers() == 0))
        HandleNoMoreCustomers();
}

// Each customer present takes 1% off the base time. With 2 present and a difficulty of 2, 60 *
// 0.98 - 2 = 56.8, and the final factor makes it 51.12 seconds. The floor of 10 comes before that
// factor, so the shortest wait is 9 seconds.
float LevelController::GetAdjustedWaitingTime() const {
    auto manager = customerManager ? customerManager : CustomerManager::Instance();
    const int n = std::max(manager ? manager->GetCurrentCustomers() : 0, 0);
    return std::max(
               baseWaitingTime * (1 - customerLoadAdjustment * static_cast<float>(n)) - difficultyAdjustment,
               10.0f) *
           0.9f;
}

// With 5 customers the total is 15 and the target 10; after one continue the count is 8 and the
// target 7. The minimum of 1 keeps HeartProgress from dividing by zero after repeated continues.
int LevelController::HeartTarget() const {
    return std::max(totalHearts - customersToSpawnToday, 1);
}

float LevelController::HeartProgress() const {
    return static_cast<float>(heartsReceived) / static_cast<float>(HeartTarget());
}

void LevelController::OnCustomerServed(RectTransform& customer, int hearts) {
    // Counted at once, before any animation, so the end-of-day decision in Update never depends on
    // hearts still flying. Only the visible bar waits for the effect, or moves straight away when
    // there is none.
    heartsReceived += hearts;
    GameObject* effect = _Hearts ? Instantiate(_Hearts, customer.gameObject()) : nullptr;
    HeartEffect* hearter = effect ? effect->GetComponent<HeartEffect>() : nullptr;
    if (!hearter) {
        UpdateHeartBar();
        return;
    }
    if (auto* rect = RectTransform::Of(effect)) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0, 0});
    }
    hearter->Emit(hearts, [self = Ref<LevelController>(this)] {
        if (self) self->UpdateHeartBar();
    });
}

void LevelController::UpdateHeartBar() {
    if (!_HeartBar) return;
    // A second customer may be served while the bar is still moving, and two tweens would then
    // both write its value.
    healthbarTween.Kill();
    const float target = std::min(HeartProgress(), 1.0f);
    healthbarTween =
        DOValue(*_HeartBar, target, 0.5f)
            .SetEase(Ease::OutQuad)
            .SetTarget(this)
            .OnUpdate([this] {
                // The bar can pass several marks in one frame, so all are checked. The
                // heartsHandled flag makes each mark react just once, though this callback runs on
                // each step of the tween.
                for (std::size_t i = 0; i < heartPositions.size() && i < heartsHandled.size(); ++i) {
                    if (heartsHandled[i] || _HeartBar->value() < heartPositions[i]) continue;
                    heartsHandled[i] = true;
                    if (i < _HeartContainer.size() && _HeartContainer[i]) {
                        DOPunchScale(_HeartContainer[i]->transform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
                        for (auto* image :
                             _HeartContainer[i]->gameObject()->GetComponentsInChildren<Image>(true))
                            image->material().shader.clear();
                    }
                }
            })
            .OnComplete([this] {
                // Reads the real progress, not the bar's value. This can win the day while
                // customers are still seated or yet to come.
                if (HeartProgress() >= 0.99f) {
                    if (_CompleteHearts) _CompleteHearts->SetActive(true);
                    CompleteLevel();
                }
            });
}

void LevelController::HandleNoMoreCustomers() {
    // Cleared first so that Update does not end the same day again on the next frame; ContinueUsed
    // sets it back.
    go = false;
    // The target is at most 40 hearts, and 39 of 40 is 0.975, so 0.99 is passed only when the
    // target is fully met.
    if (HeartProgress() >= 0.99f)
        CompleteLevel();
    else
        DoLose();
}

void LevelController::CompleteLevel() {
    // Both the bar's tween and the end of the customers lead here, and a second pass would raise
    // the player's level twice.
    if (completedLevel) return;
    if (_WinText) _WinText->SetActive(true);
    if (_WinParticle) _WinParticle->SetActive(true);
    Time::SetTimeScale(1);
    cupTween.Kill();
    PlayEffect(Enums::SoundEffects::WinYay);
    go = false;
    completedLevel = true;
    auto manager = customerManager ? customerManager : CustomerManager::Instance();
    if (manager)
        for (auto* customer : manager->GetAllCustomerObjects()) manager->MakeCustomerLeave(*customer);
    const int played = day_;
    // The new level is stored and saved before the completion flow starts, so it does not depend
    // on that flow's callback. The field day_ keeps the day just played, which ShowLevelComplete
    // passes to the popup.
    GameLevelController::Increment(kGame);
    App::SaveAllData(true, false);
    UserFunctions::UserCompletedGame(
        kGame,
        [self = Ref<LevelController>(this), played] {
            if (!self) return;
            DOVirtual::DelayedCall(
                0.75f,
                [self, played] {
                    if (self) self->ShowLevelComplete();
                    (void)played;
                },
                true)
                .SetTarget(self.get());
        },
        Ref<Object>(this));
}

void LevelController::ShowLevelComplete() {
    auto* popup = WordConnect::LevelCompletePopup::Open(gameObject(), day_, kGame);
    if (!popup) return;
    GameObject* go_ = popup->gameObject();
    auto* canvas = go_->GetComponent<Canvas>();
    if (!canvas) canvas = go_->AddComponent<Canvas>();
    // The popup may be closed within the delay, so the canvas is held by a Ref and checked again.
    DOVirtual::DelayedCall(
        0.05f,
        [canvas = Ref<Canvas>(canvas)] {
            if (!canvas) return;
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(3500);
        },
        true)
        .SetTarget(go_);
}

void LevelController::DoLose() {
    Time::SetTimeScale(1);
    PlayEffect(Enums::SoundEffects::SadWhisle);
    if (_Lose) _Lose->SetActive(true);
    // The video offer is for the first loss of the day and a near miss only: with a target of 10,
    // 9 hearts qualify and 8 do not. The clover offer has neither limit. The flag lostOnce must be
    // set after this line, or the first loss would be refused too.
    const bool adContinue = !lostOnce && HeartProgress() > 0.85f && RewardReady();
    const bool cloverContinue = EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) > 200;
    const bool offerContinue = adContinue || cloverContinue;
    if (_LoseContinue) _LoseContinue->SetActive(offerContinue);
    if (_FullLose) _FullLose->SetActive(!offerContinue);
    lostOnce = true;
}

// Hearts already earned are kept. Raising the count above the number spawned lets Update bring in
// customers again once go is set.
void LevelController::ContinueUsed() {
    customersToSpawnToday += 3;
    ShowCount(_CustomerCountTopText.get(), customersToSpawnToday - customersSpawnedToday);
    if (_Lose) _Lose->SetActive(false);
    go = true;
    Time::SetTimeScale(timeScale);
}

void LevelController::IncreaseWaste() {
    ++waste;
    if (_WasteText) _WasteText->SetText(std::to_string(waste));
    if (_WasteBucket) DOShakeScale(_WasteBucket->transform(), 0.25f, Vec3{0.1f, 0.1f, 0.1f}, 3, 0);
}

void LevelController::Pause(bool sendAnalytic) {
    Time::SetTimeScale(0);
    if (sendAnalytic)
        Analytics::LogEventWithParams(
            "pause_game", {{"game", EnumNames<Enums::MainGames>::ToName(kGame)}, {"level", day_}});
}

void LevelController::UnPause() {
    // Returns to the day's own speed in timeScale, which need not be 1.
    Time::SetTimeScale(timeScale);
}

void LevelController::StopCupTween() {
    cupTween.Kill();
}

void LevelController::DoTutorial(int index) {
    if (index < 0 || index >= static_cast<int>(_Tutorials.size()) || !_Tutorials[index]) {
        Log::Warning("Tea shop: there is no lesson " + std::to_string(index) + " on this screen");
        return;
    }
    DoTutorial(_Tutorials[index].get());
}

void LevelController::DoTutorial(CookingTutorial* tutorial) {
    // One lesson at a time: a lesson asked for while another runs is offered again next time.
    if (!tutorial || inTutorial || tutorial->DoneTutorial()) return;
    StartTutorial(*tutorial);
}

void LevelController::StartTutorial(CookingTutorial& tutorial) {
    // Must run before the text is read below, since the ingredient hint picks its question as it
    // starts.
    tutorial.StartTutorial();
    if (_Overlay) {
        _Overlay->SetActive(true);
        if (auto* dim = _Overlay->GetComponent<Image>()) {
            dim->SetColor(Color{0, 0, 0, 0});
            // Set to update independently of the time scale, because time is stopped at the end of
            // this method and the fade would otherwise freeze.
            DOFade(*dim, 0.75f, 0.35f).SetUpdate(true).SetTarget(dim);
        }
    }
    if (_Cutout) {
        if (auto* parts = _Cutout->GetComponentInChildren<TutorialCutout>(true)) {
            std::string text = tutorial.description;
            // Authored text may hold a backslash followed by the letter n; each such pair becomes
            // a real line break.
            for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
                text.replace(at, 2, "\n");
            if (parts->_TutorialText) parts->_TutorialText->SetText(text);
            if (parts->_Popup) parts->_Popup->SetAnchoredPosition(tutorial._PopupPosition);
            if (parts->_Hand) {
                parts->_Hand->SetAnchoredPosition(tutorial._HandPosition);
                parts->_Hand->gameObject()->SetActive(tutorial._ShowHand);
            }
        }
        auto* rect = RectTransform::Of(_Cutout.get());
        // Under the lesson's object, the authored position is relative to the thing being taught.
        // DoneTutorial moves the cutout back.
        rect->SetParent(tutorial.gameObject());
        rect->transform().localScale = {1, 1, 1};
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition(tutorial._CutoutPosition);
        rect->SetSizeDelta(tutorial._CutoutSize);
        _Cutout->SetActive(true);
        _Cutout->SetAsLastSibling();
        if (auto* button = _Cutout->GetComponent<Button>()) {
            // One cutout serves all the lessons, so an earlier lesson's listener would still fire
            // if it were not removed.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener(*this, [lesson = Ref<CookingTutorial>(&tutorial)] {
                if (lesson) lesson->DoCallback();
            });
        }
    }
    inTutorial = true;
    Time::SetTimeScale(0);
}

void LevelController::DoneTutorial() {
    inTutorial = false;
    Time::SetTimeScale(timeScale);
    if (_Overlay) _Overlay->SetActive(false);
    if (_Cutout) {
        _Cutout->SetActive(false);
        // Back on the screen, so it outlives the object of the lesson.
        RectTransform::Of(_Cutout.get())->SetParent(gameObject());
    }
}

void LevelController::TryAgain(bool sendAnalytic) {
    auto rebuild = [self = Ref<LevelController>(this)] {
        if (!self) return;
        // Has to be set before the screen is destroyed, because OnDestroy reads it to decide
        // whether to give the generator's state back.
        self->replaced_ = true;
        Time::SetTimeScale(1);
        auto* activator = self->gameObject()->GetComponent<UIActivator>();
        if (auto controller = UIController::Instance(); controller && activator)
            controller->DestroyUIPrefab(activator);
        else
            Destroy(self->gameObject());
        CookingPopup::CreateScreen();
    };
    // Without analytics the screen is rebuilt at once; otherwise the same step is handed to the
    // lost-level flow as its callback.
    if (!sendAnalytic) {
        rebuild();
        return;
    }
    Analytics::LogEventWithParams("replay_game",
                                  {{"game", EnumNames<Enums::MainGames>::ToName(kGame)}, {"level", day_}});
    Time::SetTimeScale(1);
    UserFunctions::UserLostLevel(kGame, rebuild, Ref<Object>(this));
}

void LevelController::LeaveTo(bool) {
    Time::SetTimeScale(1);
    // The selector is opened before this screen is removed. Without a controller or activator, the
    // object is destroyed directly.
    if (auto controller = UIController::Instance()) controller->OpenGameSelector();
    auto* activator = gameObject()->GetComponent<UIActivator>();
    if (auto controller = UIController::Instance(); controller && activator)
        controller->DestroyUIPrefab(activator);
    else
        Destroy(gameObject());
}

// Quitting a running day is logged and goes through the lost-level flow before leaving, whereas
// BackButton leaves directly.
void LevelController::GoBack() {
    Analytics::LogEventWithParams("quit_game", {{"game", "vodiriv_adiro"}});
    Time::SetTimeScale(1);
    UserFunctions::UserLostLevel(
        kGame,
        [self = Ref<LevelController>(this)] {
            if (self) self->LeaveTo(true);
        },
        Ref<Object>(this));
}

void LevelController::BackButton() {
    LeaveTo(true);
}

void LevelController::ResetStatics() {
    // Forgets the saved state without restoring it.
    visitState_.reset();
}

}  // namespace Nilo
