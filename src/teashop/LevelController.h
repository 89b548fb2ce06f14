#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/Random.h"
#include "platform/system/StaticResets.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace Nilo {

class CookingTutorial;
class CustomerManager;

// One tea-shop day on its screen: how many customers come and how fast, the day's heart bar,
// winning, losing and continuing, pausing, the lessons, and leaving.
class LevelController : public SingletonComponent<LevelController> {
public:
    static constexpr float kHeartsPerCustomer = 3;

    engine::Ref<CustomerManager> customerManager;
    std::vector<engine::Ref<CookingTutorial>> _Tutorials;
    engine::Ref<engine::GameObject> _Lose, _LoseContinue, _FullLose;
    engine::Prefab _Hearts;
    engine::Ref<engine::Text> _CustomerCountText, _DayText, _StartDayText, _LoseDayText,
        _CustomerCountTopText;
    engine::Ref<engine::Slider> _HeartBar;
    std::vector<engine::Ref<engine::RectTransform>> _HeartContainer;
    engine::Ref<engine::GameObject> _PauseBtn, _BackBtn, _Overlay, _Cutout, _WinParticle, _WinText, _Tutorial,
        _CompleteHearts;
    std::vector<std::string> _BgSprs;
    engine::Ref<engine::Image> _BackgroundImage;
    engine::Ref<engine::RectTransform> _WasteBucket;
    engine::Ref<engine::Text> _WasteText;

    float baseWaitingTime = 60;
    float customerLoadAdjustment = 0.01f;
    float difficultyAdjustment = 0;
    float spawnTimer = 0;
    int customersToSpawnToday = 0;
    int customersSpawnedToday = 0;
    int heartsReceived = 0;
    int totalHearts = 0;
    bool spawnWhenReady = false;
    bool completedLevel = false;
    std::vector<float> heartPositions{0.05f, 0.99f};
    std::vector<bool> heartsHandled;
    bool inTutorial = false;
    float timeScale = 1;
    int waste = 0;
    bool go = false;
    engine::TweenHandle cupTween;
    bool lostOnce = false;
    engine::TweenHandle healthbarTween;

    // The day's numbers, as the rules give them for a day.
    static int CustomersForDay(int day);  // draws once from the global generator
    static float DifficultyForDay(int day);
    static float SpawnSeconds(int day);
    static int ItemsPerOrder(int day);  // draws once from the global generator
    static int SeatsForDay(int day);

    float GetAdjustedWaitingTime() const;
    int GenerateOrdersForCustomer() const { return ItemsPerOrder(Day()); }
    void OnCustomerServed(engine::RectTransform& customer, int hearts);
    void IncreaseWaste();
    void DoTutorial(int index);
    void DoTutorial(CookingTutorial* tutorial);
    void DoneTutorial();
    void ContinueUsed();
    void TryAgain(bool sendAnalytic);
    bool InTutorial() const { return inTutorial; }
    bool GetCompletedLevel() const { return completedLevel; }

    void Pause(bool sendAnalytic);
    void UnPause();
    void GoBack();
    void BackButton();
    void StopCupTween();
    void CloseIntro();

    // The share of the bar's target the hearts have reached (what decides the day).
    float HeartProgress() const;
    // The hearts that fill the bar: 2 per customer of the day, less 3 per continue, at least 1.
    int HeartTarget() const;
    int Day() const { return day_; }

    static void ResetStatics();
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void HideUpgradeButton();
    void UpdateHeartBar();
    void HandleNoMoreCustomers();
    void CompleteLevel();
    void DoLose();
    void StartTutorial(CookingTutorial& tutorial);
    void ShowLevelComplete();
    void LeaveTo(bool openSelector);
    void ShowCount(engine::Text* text, int count);

    int day_ = 1;
    bool replaced_ = false;
    engine::Subscription inGame_;

    // The global generator's state before the first tea-shop screen of this visit; the screens
    // of one visit (retries, next days) hand it on, and the last one gives it back.
    static inline std::optional<engine::Random::State> visitState_;
};

}  // namespace Nilo
