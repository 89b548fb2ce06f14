#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/Enums.h"
#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/StaticResets.h"

namespace engine {
class RectTransform;
}

namespace Nilo {

class MapBalloon;
class MapBuilding;
class MapSpeech;

// The hub map's controller: the building table, Nilo's marker, and the arrival sequence that runs
// each time the map shows — the one-time languages popup, the daily gift, then one building
// unlock presentation or one action of the keyed arrival queue, then badges and the reward
// balloons. Other features queue their popups with EnqueueFunction and raise the re-check events
// after granting.
class MapController : public SingletonComponent<MapController> {
public:
    using Status = engine::Event<>;
    // Re-runs the unlock check, which also advances the arrival queue by one.
    static inline Status CheckButtonStatus;
    // Re-checks the building badges.
    static inline Status CheckBadges;

    static constexpr float kArrivalZoom = 5.5f;
    static constexpr float ArrivalDelaySeconds = 0.01f;
    static constexpr float GameSectionSeconds = 1.0f;
    static constexpr int kBalloonEveryArrivals = 4;

    engine::Ref<engine::RectTransform> _NiloLocation;
    engine::Prefab _UnlockEffect;
    engine::Prefab _MapTutorial;
    engine::Ref<engine::GameObject> _BalloonContainer;
    std::vector<engine::Ref<MapBalloon>> _Balloons;
    engine::Ref<MapBalloon> _FreeBalloon;
    engine::Ref<MapSpeech> _MapSpeech;
    engine::Ref<MapBuilding> studio, shop, library, closet, school, bobaShop, frogGames, community, garden,
        treehouse, greenhouse, clawmachine;

    std::map<Enums::MapLocations, engine::Ref<MapBuilding>> locationRectTransforms;
    std::deque<Enums::MapLocations> _NewlyUnlocked;
    std::deque<std::function<void()>> _functionQueue;
    std::map<std::string, std::function<void()>> _enqueuedActions;
    engine::TweenHandle _NiloTween;
    engine::TweenHandle enableDelayTween;
    bool cameraMoving = false;
    bool seenFreeBalloon = false;

    // Queues the action for a coming arrival, once per key for the whole run.
    void EnqueueFunction(std::function<void()> action, const std::string& key);
    // Runs the first queued action, if any; the rest wait for the next arrival or re-check.
    void ProcessFunctionQueue();
    // The daily-gift step: the midnight check, the calendar queued while a gift waits, then the
    // offer rotation.
    void RunDailyGift();
    void AddNewlyUnlocked(Enums::MapLocations location);
    void RunUnlocks();
    void RunBadges();
    void UpdateNiloPosition(Enums::MapLocations location);
    void SetNiloPosition(bool setCamera);
    // Glides the camera to the school (the games); at once when snapping.
    void GotoGameSection(bool snap);
    // The first-run story tour of the map.
    void MapTutorial();
    void Speech(std::string text, bool raycastBlock, std::function<void()> onComplete);
    // Switches the map's drag camera on or off.
    static void CameraStatus(bool on);
    // As CameraStatus, for a screen opening (off) or closing (on) over the map: only while the
    // map shows.
    static void CameraStatusOverMap(bool on);
    static bool MapVisible();
    void EnableBuildingTags();
    void DisableBuildingTags(std::optional<Enums::MapLocations> keep = std::nullopt);
    void EnableBuildingButtons(std::optional<Enums::MapLocations> only = std::nullopt);
    void DisableBuildingButtons(std::optional<Enums::MapLocations> keep = std::nullopt);
    void EnableAllBalloons();
    void DisableAllBalloons();
    void HideBalloons();
    void EnableNiloLocation();
    void DisableNiloLocation();
    void SetFlow(const std::string& flow);

    // The building of a place, or null (the places without one).
    MapBuilding* BuildingAt(Enums::MapLocations location) const;
    // True while an unlock presentation holds the map.
    bool presenting() const { return presenting_; }
    int queuedCount() const { return static_cast<int>(_functionQueue.size()); }
    bool WasKeyUsed(const std::string& key) const { return _enqueuedActions.contains(key); }

    static void ResetStatics() {
        CheckButtonStatus.Clear();
        CheckBadges.Clear();
    }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunPopups();
    engine::Routine CheckForNewUnlocks();
    void StartUnlockCheck();
    void EndPresentation(Enums::MapLocations location);
    void SetLocationTween();
    void HandleBalloonActivation();
    void ActivateClosestBalloon();
    // The marker's building, falling back to the tea shop for a place with none.
    MapBuilding* MarkerBuilding();
    void TourStep(const std::string& flow, const std::string& speechKey, Enums::MapLocations next,
                  engine::Vec3 offset, float size, std::function<void()> then);

    engine::Subscription unlocksHandler_, badgesHandler_;
    bool presenting_ = false;
    bool recheckWanted_ = false;
    Enums::MapLocations presented_ = Enums::MapLocations::BobaShop;
    engine::Ref<engine::GameObject> lockEffect_;
    engine::Ref<engine::GameObject> pointer_;
    bool speechDone_ = false;
    bool onboardingArrivalDone_ = false;
};

}  // namespace Nilo
