/*
 * Runs what happens when the hub map appears and switches its drag camera. Enabling the map starts
 * a short delay; when it ends, a waiting daily gift is queued, the shop offers are checked and one
 * queued action is run. Raising CheckButtonStatus while the map is enabled runs one more.
 * Disabling the map stops the delay and the subscription but keeps the queue and its used keys.
 */
#include "hub/MapController.h"

#include <utility>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/MapDragCamera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/DailyTimer.h"
#include "services/AdManager.h"
#include "services/ShopInterstitialManager.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kPopupBackdrop = 0.8f;
// The calendar's third day is a song; it opens over the map alone.
constexpr int kSongDay = 2;
}  // namespace

void MapController::Awake() {
    SingletonComponent::Awake();
    auto& ads = ::Services::Ads::AdManager::GetInstance();
    // The ad manager is shared, so a map built later finds it configured and leaves it alone.
    if (!ads.IsInterstitialConfigured()) ads.Configure();
}

void MapController::OnEnable() {
    unlocks_ = CheckButtonStatus.Subscribe([this] { RunUnlocks(); });
    // A delay still pending is dropped, so hiding and showing the map quickly gives one arrival.
    enableDelayTween.Kill();
    enableDelayTween = DOVirtual::DelayedCall(
                           ArrivalDelaySeconds, [this] { Arrive(); }, true)
                           .SetTarget(this);
}

void MapController::OnDisable() {
    enableDelayTween.Kill();
    unlocks_.Reset();
    cameraMoving = false;
}

// The gift goes first so that it is already queued when RunUnlocks takes an action; anything
// queued earlier still runs before it.
void MapController::Arrive() {
    RunDailyGift();
    RunUnlocks();
}

void MapController::EnqueueFunction(std::function<void()> action, std::string key) {
    if (_enqueuedActions.contains(key)) return;
    // Copied here because the line below moves the action into the map. The key stays there after
    // the action has run, which is what blocks a repeat.
    _functionQueue.push_back(action);
    _enqueuedActions.emplace(std::move(key), std::move(action));
}

void MapController::ProcessFunctionQueue() {
    if (_functionQueue.empty()) return;
    // Taken off the queue before it is called, so an action that itself adds to or runs the queue
    // does not meet itself again.
    auto action = std::move(_functionQueue.front());
    _functionQueue.pop_front();
    if (action) action();
}

void MapController::RunUnlocks() {
    ProcessFunctionQueue();
}

void MapController::RunDailyGift() {
    DailyTimer::CheckIfPassedMidnight();
    if (DailyTimer::GiftWaiting()) {
        EnqueueFunction(
            [] {
                // This runs when the action's turn comes, perhaps long after it was queued, so
                // registry and profile are looked up and tested then.
                auto registry = ReferenceHolder::Instance();
                if (!registry) return;
                const auto& profile = App::m_PlayerProfile;
                // The index counts from 0, so 2 is the third day. On the other days the shop is
                // opened beneath the calendar.
                if (profile && profile->_DailyGiftIndex != kSongDay) {
                    if (registry->_IAPShop) registry->_IAPShop->SetActive(true);
                    if (App::m_PlayerLocalProfile)
                        App::m_PlayerLocalProfile->_LastMapLocation = Enums::MapLocations::Shop;
                }
                registry->OpenPopupByPrefab(registry->_DailyGiftAnimation, true, kPopupBackdrop, -1);
            },
            "DailyGift");
    }
    if (auto offers = ShopInterstitialManager::Instance()) offers->CheckToOpen();
}

void MapController::CameraStatus(bool on) {
    if (auto camera = MapDragCamera::Instance()) camera->SetEnabled(on);
}

bool MapController::MapVisible() {
    auto registry = ReferenceHolder::Instance();
    return registry && registry->_Map && registry->_Map->activeInHierarchy();
}

void MapController::CameraStatusOverMap(bool on) {
    if (MapVisible()) CameraStatus(on);
}

void MapController::GotoGameSection(bool snap) {
    cameraMoving = true;
    CameraStatus(false);
    // Drops the switch-on still pending from an earlier call, which would otherwise cut this
    // call's second short.
    cameraTween_.Kill();
    if (snap) {
        CameraStatus(true);
        return;
    }
    cameraTween_ = DOVirtual::DelayedCall(GameSectionSeconds, [] { CameraStatus(true); }).SetTarget(this);
}

}  // namespace Nilo
