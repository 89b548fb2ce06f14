#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// The hub map's controller, on the map object. Every time the map shows it runs its arrival
// sequence: the daily gift, the offer rotation, then one action of its keyed arrival queue, into
// which other features put their popups. Features that change what the map should show raise its
// re-check events after granting.
class MapController : public SingletonComponent<MapController> {
public:
    // Re-runs the newly-unlocked check (and so the arrival queue) and re-checks buttons and badges.
    static inline engine::Event<> CheckButtonStatus;
    // Re-checks the building badges.
    static inline engine::Event<> CheckBadges;

    static constexpr float ArrivalDelaySeconds = 0.01f;
    static constexpr float GameSectionSeconds = 1.0f;

    // Set by GotoGameSection, cleared when the map hides: the next arrival leaves the camera be.
    bool cameraMoving = false;

    // Appends the action to the arrival queue unless its key was ever accepted before: each key
    // once for the controller's life (the hub stays loaded, so once a run).
    void EnqueueFunction(std::function<void()> action, std::string key);
    // Runs the first queued action, if any; the rest wait for the next arrival or re-check.
    void ProcessFunctionQueue();
    // The handler of CheckButtonStatus.
    void RunUnlocks();
    // The daily-gift step: the midnight check, the calendar queued while a gift waits, then the
    // offer rotation.
    void RunDailyGift();
    // The camera off, the glide to the games (at once with snap), the camera on again.
    void GotoGameSection(bool snap);
    // Switches the map's drag camera on or off.
    static void CameraStatus(bool on);
    // As CameraStatus, for a screen opening (off) or closing (on) over the map: only while the
    // map shows.
    static void CameraStatusOverMap(bool on);
    static bool MapVisible();

    int queuedCount() const { return static_cast<int>(_functionQueue.size()); }
    bool WasKeyUsed(const std::string& key) const { return _enqueuedActions.contains(key); }

    static void ResetStatics() {
        CheckButtonStatus.Clear();
        CheckBadges.Clear();
    }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    // The hub is where interstitials may first be wanted: they are set up here, once a run.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Arrive();

    std::deque<std::function<void()>> _functionQueue;
    std::map<std::string, std::function<void()>> _enqueuedActions;
    engine::TweenHandle enableDelayTween;
    engine::TweenHandle cameraTween_;
    engine::Subscription unlocks_;
};

}  // namespace Nilo
