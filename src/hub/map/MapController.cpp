/*
 * Runs what happens when the hub map appears: it places the marker, then after a short delay opens
 * popups, queues the daily gift, and checks for a place to present. Waiting places and queued
 * actions sit in two separate lines, and an action runs only when no place is waiting. A
 * presentation is a routine that locks the map down, speaks, and waits for a tap; EndPresentation
 * or OnDisable then hands the map back, with presenting_ telling the rest of the class that one is
 * under way. The file also holds the camera glides, the story tour and the balloon rotation.
 */
#include "hub/map/MapController.h"

#include <cmath>
#include <limits>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapBalloon.h"
#include "hub/map/MapBuilding.h"
#include "hub/map/MapDragCamera.h"
#include "hub/map/MapSpeech.h"
#include "hub/onboarding/MapTutorial.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/DailyTimer.h"
#include "services/AdManager.h"
#include "services/Analytics.h"
#include "services/ShopInterstitialManager.h"

namespace Nilo {

using namespace engine;

namespace {

constexpr Vec2 kMarkerCameraOffset{0, -1};
constexpr float kPresentationWait = 1;
constexpr float kPopupBackdrop = 0.8f;
constexpr float kLanguagesBackdrop = 0.9f;
// The one save version that still gets the languages popup; RunPopups moves the profile on from
// it.
constexpr int kOlderSaveVersion = 7;
// At this _DailyGiftIndex the gift opens without the shop behind it and without moving the marker
// to the shop.
constexpr int kDailyGiftWithoutShop = 2;

std::string LocationName(Enums::MapLocations location) {
    return std::string(EnumNames<Enums::MapLocations>::ToName(location));
}

// Places without a line of their own get an empty key. The presentation then passes an empty text
// to Speech instead of looking the key up.
const char* SpeechKey(Enums::MapLocations location) {
    switch (location) {
        case Enums::MapLocations::Studio:
            return "studio_tutorial";
        case Enums::MapLocations::Library:
            return "library_tutorial";
        case Enums::MapLocations::Closet:
            return "closet_tutorial";
        case Enums::MapLocations::ClawMachine:
            return "claw_machine_tutorial";
        default:
            return "";
    }
}

// Called as a presentation ends. The closet's flag is _GoldNoteTut, the same one
// MapCloset::PresentationSeen reads, so the two must change together. Places outside these four
// have no flag set here.
void SetTutorialFlag(Enums::MapLocations location) {
    const auto& profile = App::m_PlayerProfile;
    if (!profile) return;
    switch (location) {
        case Enums::MapLocations::Studio:
            profile->_StudioTut = true;
            break;
        case Enums::MapLocations::Library:
            profile->_LibraryTut = true;
            break;
        case Enums::MapLocations::Closet:
            profile->_GoldNoteTut = true;
            break;
        case Enums::MapLocations::ClawMachine:
            profile->_ClawMachineTut = true;
            break;
        default:
            break;
    }
}

bool HasUserName() {
    const auto& profile = App::m_PlayerProfile;
    return profile && profile->_User.IsSet();
}

// World point the camera glides aim at: the building's own marker spot if it has one, else the
// building itself. A null building gives the origin, so callers can pass BuildingAt's result
// unchecked.
Vec3 PointOf(const MapBuilding* building) {
    if (!building) return {};
    if (building->_LocationPosition) return building->_LocationPosition->transform().position();
    return building->transform().position();
}

}  // namespace

void MapController::Awake() {
    SingletonComponent::Awake();
    auto& ads = ::Services::Ads::AdManager::GetInstance();
    if (!ads.IsInterstitialConfigured()) ads.Configure();
    // The tag, button and badge loops and BuildingAt all work from this table. The community,
    // treehouse and greenhouse fields are not in it, so those loops do not touch them; a new
    // building has to be added here to take part.
    locationRectTransforms = {
        {Enums::MapLocations::Studio, studio},           {Enums::MapLocations::Shop, shop},
        {Enums::MapLocations::Library, library},         {Enums::MapLocations::Closet, closet},
        {Enums::MapLocations::School, school},           {Enums::MapLocations::BobaShop, bobaShop},
        {Enums::MapLocations::FrogGames, frogGames},     {Enums::MapLocations::Garden, garden},
        {Enums::MapLocations::ClawMachine, clawmachine},
    };
    // A player without a name gets the name popup as soon as the map is created; OnEnable makes
    // the same test and holds the arrival back.
    if (!HasUserName()) {
        auto registry = ReferenceHolder::Instance();
        if (registry && registry->_NewUserDetails) {
            if (auto* camera = Camera::main()) camera->transform().SetPosition({0, 0, -13});
            registry->OpenPopup(registry->_NewUserDetails.get(), true, kPopupBackdrop);
        }
    }
}

void MapController::OnEnable() {
    if (auto camera = MapDragCamera::Instance()) camera->IgnoreStartedOverUI(false);
    // Both subscriptions last only while the map is enabled, since OnDisable resets them. An event
    // raised while the map is hidden is not handled here; the next arrival runs the same checks
    // itself.
    unlocksHandler_ = CheckButtonStatus.Subscribe([this] { RunUnlocks(); });
    badgesHandler_ = CheckBadges.Subscribe([this] { RunBadges(); });
    auto registry = ReferenceHolder::Instance();
    if (!HasUserName()) {
        // Without the name step the player would never see a gift, an unlock or a balloon: the
        // arrival goes on as for a named player.
        if (registry && registry->_NewUserDetails) {
            // The name popup covers the map, so the marker is placed but the camera is left alone
            // and no arrival steps are scheduled.
            SetNiloPosition(false);
            return;
        }
        Log::Info("Map: no onboarding in this build; the arrival runs without a name");
    }
    // The arrival that onboarding would have covered shows no unlock yet: the first place is
    // presented at the next arrival, as it is after onboarding.
    const bool holdUnlocks = !HasUserName() && !onboardingArrivalDone_;
    // Set after holdUnlocks is computed, so just the first nameless arrival is held. On the second
    // one the flag is already true and the unlock check runs.
    onboardingArrivalDone_ = true;
    // cameraMoving is true when GotoGameSection was called before this arrival; the camera is then
    // left to that glide instead of being pulled to the marker.
    SetNiloPosition(!cameraMoving);
    enableDelayTween.Kill();
    // The order matters: the gift is queued before the unlock check, so with no place waiting the
    // check can run the gift in this same arrival. The delay also gives buildings that queue
    // themselves in OnEnable, as the closet does, time to get in line.
    enableDelayTween = DOVirtual::DelayedCall(
                           ArrivalDelaySeconds,
                           [this, holdUnlocks] {
                               RunPopups();
                               RunDailyGift();
                               if (!holdUnlocks) StartUnlockCheck();
                               RunBadges();
                               HandleBalloonActivation();
                           },
                           true)
                           .SetTarget(Ref<MapController>(this));
}

// Cancels the pending arrival steps so they cannot run on a hidden map, and clears cameraMoving so
// the next arrival centres on the marker again.
void MapController::OnDisable() {
    enableDelayTween.Kill();
    unlocksHandler_.Reset();
    badgesHandler_.Reset();
    cameraMoving = false;
    HideBalloons();
    if (presenting_) {
        // The map went away mid-presentation (its routine stops with it): give the map back and
        // present the place again at the next arrival.
        presenting_ = false;
        // The re-check can be dropped because the next arrival starts a check of its own.
        recheckWanted_ = false;
        if (lockEffect_) Destroy(lockEffect_.get());
        if (pointer_) Destroy(pointer_.get());
        // Goes to the front, so the interrupted place comes before others still waiting. If its
        // tap is what hid the map, EndPresentation takes it out again.
        _NewlyUnlocked.push_front(presented_);
        CameraStatus(true);
        EnableBuildingTags();
        EnableNiloLocation();
        EnableAllBalloons();
        EnableBuildingButtons();
    }
}

void MapController::EnqueueFunction(std::function<void()> action, const std::string& key) {
    // Keys are not removed after the action has run, so a second call with the same key does
    // nothing even when the first action is long gone.
    if (_enqueuedActions.contains(key)) return;
    // Stores a copy first; the next line moves the action away, so swapping the two would record
    // an empty function.
    _enqueuedActions.emplace(key, action);
    _functionQueue.push_back(std::move(action));
}

// Keeps a place from standing in line twice. One being presented has already left the line and can
// be added again; CheckForNewUnlocks filters that case through PresentationSeen.
void MapController::AddNewlyUnlocked(Enums::MapLocations location) {
    for (auto queued : _NewlyUnlocked)
        if (queued == location) return;
    Log::Info("Adding to newly unlocked: " + LocationName(location));
    _NewlyUnlocked.push_back(location);
}

void MapController::RunUnlocks() {
    StartUnlockCheck();
}

void MapController::StartUnlockCheck() {
    // One presentation at a time: a re-check raised while one waits on the player runs after it.
    if (presenting_) {
        recheckWanted_ = true;
        return;
    }
    // Nothing is popped yet at this point, so places and actions stay in line for the next
    // arrival.
    if (!gameObject()->activeInHierarchy()) return;
    StartRoutine(CheckForNewUnlocks());
}

void MapController::RunBadges() {
    for (auto& [location, building] : locationRectTransforms)
        if (building && building->_Badge) building->CheckBadgeStatus();
}

void MapController::ProcessFunctionQueue() {
    if (_functionQueue.empty()) return;
    auto action = std::move(_functionQueue.front());
    // Removed before it runs, so an action that queues another or raises a re-check finds the line
    // already advanced and cannot start itself again.
    _functionQueue.pop_front();
    if (action) action();
}

// Takes one place from the line and presents it: lock the map down, focus the camera, break the
// lock, speak, then wait for the player's tap. The routine ends once the tap is wired up;
// presenting_ stays true until EndPresentation or OnDisable clears it.
Routine MapController::CheckForNewUnlocks() {
    if (_NewlyUnlocked.empty()) {
        // Queued actions get their turn only here, so with two places and a gift waiting, the gift
        // comes after both places.
        ProcessFunctionQueue();
        co_return;
    }
    const Enums::MapLocations location = _NewlyUnlocked.front();
    _NewlyUnlocked.pop_front();
    MapBuilding* building = BuildingAt(location);
    // The place has left the line and is dropped. This check ends here, and whatever stands behind
    // it waits for the next one.
    if (!building) {
        Log::Warning("Map: " + LocationName(location) + " has no building to present");
        co_return;
    }
    // Queued again while it was being presented (a cloud merge re-runs the evaluation before the
    // tap sets the flag), or seen meanwhile in the place itself: presented once is enough.
    if (building->PresentationSeen()) {
        Log::Info("Map: " + LocationName(location) + " was presented already");
        // presenting_ is still false here, so this starts a fresh routine for the next in line.
        // Each pass removes one place, so the chain ends when the line is empty.
        StartUnlockCheck();
        co_return;
    }
    // Set before the first wait, so a re-check raised during the presentation is remembered
    // instead of starting a second one. presented_ tells OnDisable which place to put back.
    presenting_ = true;
    presented_ = location;
    // Held as a Ref because the building may be destroyed during the waits below; it is tested
    // again after each of them.
    Ref<MapBuilding> target(building);
    Log::Info("Disabling");
    DisableNiloLocation();
    DisableAllBalloons();
    DisableBuildingButtons();
    // Leaves one tag showing, that of the place being presented.
    DisableBuildingTags(location);
    if (auto registry = ReferenceHolder::Instance()) registry->CloseMainUI(true);
    CameraStatus(false);
    if (auto camera = MapDragCamera::Instance()) {
        camera->SetMaxZoom();
        // Focuses on the lock when there is one, since that is where the unlock effect plays.
        RectTransform* focus = building->_Lock ? RectTransform::Of(building->_Lock.get())
                                               : RectTransform::Of(building->gameObject());
        camera->SetCameraToRectTransformPosition(focus, kMarkerCameraOffset);
    }
    co_await WaitSeconds(kPresentationWait);
    if (!target) co_return;
    if (target->_Lock) {
        Log::Info("Creating lock effect at: " + LocationName(location));
        if (_UnlockEffect) {
            GameObject* lock = target->_Lock.get();
            if (GameObject* effect = Instantiate(_UnlockEffect, lock)) {
                if (auto* rect = RectTransform::Of(effect)) rect->SetAnchoredPosition({});
                effect->SetActive(true);
                // The effect is created under the lock to be centred on it, then moved two levels
                // up. The lock is switched off just below, and an effect still under it would
                // disappear with it.
                GameObject* grand = lock->parent() ? lock->parent()->parent() : nullptr;
                if (grand) effect->SetParent(grand, true);
                lockEffect_ = effect;
            }
        }
        target->_Lock->SetActive(false);
        target->GetAttention();
    }
    // Must come before Speech: without a speech bubble, Speech calls the callback at once, and a
    // later reset would wipe that out and leave the wait below hanging.
    speechDone_ = false;
    const char* key = SpeechKey(location);
    Speech(*key ? LocalizationExtensions::GetLocalizedText(key) : std::string(), false,
           [this] { speechDone_ = true; });
    co_await WaitUntil([this] { return speechDone_; });
    if (!target) co_return;
    // The other buttons stay off, so among the buildings only this one can take the tap that ends
    // the presentation.
    EnableBuildingButtons(location);
    auto registry = ReferenceHolder::Instance();
    GameObject* pointer = registry && _MapTutorial
                              ? registry->OpenPopupByPrefab(_MapTutorial, false, kPopupBackdrop, -1)
                              : nullptr;
    // Null when there is no registry or prefab, or the popup lacks the component. The building's
    // own button then ends the presentation instead.
    auto* tutorial = pointer ? pointer->GetComponent<Nilo::MapTutorial>() : nullptr;
    if (tutorial && target->_BuildingBtn) {
        pointer_ = pointer;
        tutorial->SetButton(*target->_BuildingBtn, [this, location] { EndPresentation(location); });
    } else if (target->_BuildingBtn) {
        Log::Warning("Map: no tap pointer; the presentation ends at the building's next tap");
        // The listener has to remove itself, but its id is known only after AddListener returns.
        // The shared holder is captured first and filled afterwards; a plain copy would still hold
        // 0 when the tap comes.
        auto id = std::make_shared<UiEvent<>::ListenerId>(0);
        *id = target->_BuildingBtn->onClick.AddListener(*this, [this, location, target, id] {
            if (target && target->_BuildingBtn) target->_BuildingBtn->onClick.RemoveListener(*id);
            EndPresentation(location);
        });
    } else {
        // With no button there is no tap to wait for, so the map is given back at once.
        EndPresentation(location);
    }
}

// Undoes the lockdown made by CheckForNewUnlocks, so a new step there needs its counterpart both
// here and in OnDisable.
void MapController::EndPresentation(Enums::MapLocations location) {
    // The tap that ends it may first open the place's screen, which hides the map and so puts the
    // place back in line: it has been presented now.
    std::erase(_NewlyUnlocked, location);
    if (lockEffect_) Destroy(lockEffect_.get());
    lockEffect_.Reset();
    pointer_.Reset();
    // From here on the closet and the claw machine read as seen, so a later check skips them even
    // if they are queued again.
    SetTutorialFlag(location);
    CameraStatus(true);
    if (auto registry = ReferenceHolder::Instance()) registry->OpenMainUI();
    EnableBuildingTags();
    EnableNiloLocation();
    EnableAllBalloons();
    EnableBuildingButtons();
    // Cleared before the re-check is scheduled; StartUnlockCheck would otherwise just note another
    // re-check and return.
    presenting_ = false;
    if (recheckWanted_) {
        recheckWanted_ = false;
        // After this tap's own handlers (the building opens its screen first).
        DOVirtual::DelayedCall(
            0, [this] { StartUnlockCheck(); }, true)
            .SetTarget(Ref<MapController>(this));
    }
}

// Gives null both for a place missing from the table and for one whose building reference is
// empty.
MapBuilding* MapController::BuildingAt(Enums::MapLocations location) const {
    auto it = locationRectTransforms.find(location);
    return it == locationRectTransforms.end() ? nullptr : it->second.get();
}

MapBuilding* MapController::MarkerBuilding() {
    const auto& local = App::m_PlayerLocalProfile;
    const Enums::MapLocations last = local ? local->_LastMapLocation : Enums::MapLocations::BobaShop;
    if (MapBuilding* building = BuildingAt(last)) return building;
    Log::Warning("Map: " + LocationName(last) + " has no building on the map; Nilo waits at the BobaShop");
    // Writes the fallback back to the local profile, so the next call finds the tea shop directly
    // and does not warn again.
    if (local) local->_LastMapLocation = Enums::MapLocations::BobaShop;
    return BuildingAt(Enums::MapLocations::BobaShop);
}

void MapController::UpdateNiloPosition(Enums::MapLocations location) {
    const auto& local = App::m_PlayerLocalProfile;
    // Being at the place already is a no-op, which keeps the marker's bob from restarting.
    if (!local || local->_LastMapLocation == location) return;
    local->_LastMapLocation = location;
    SetNiloPosition(false);
}

void MapController::SetNiloPosition(bool setCamera) {
    // The old bob has to stop before the marker is moved, or it would go on driving the anchor
    // that is about to be zeroed.
    _NiloTween.Kill();
    if (!_NiloLocation) return;
    MapBuilding* building = MarkerBuilding();
    if (!building) return;
    RectTransform* point = building->_LocationPosition ? building->_LocationPosition.get()
                                                       : RectTransform::Of(building->gameObject());
    // The marker becomes a child of the building's point and is centred on it by the zero anchor,
    // which is also the rest position the relative bob starts from.
    _NiloLocation->gameObject()->SetParent(point->gameObject(), false);
    _NiloLocation->SetAnchoredPosition({});
    _NiloLocation->gameObject()->SetActive(true);
    if (setCamera)
        if (auto camera = MapDragCamera::Instance()) {
            camera->SetZoom(kArrivalZoom);
            camera->SetCameraToRectTransformPosition(_NiloLocation.get(), kMarkerCameraOffset);
        }
    SetLocationTween();
}

void MapController::SetLocationTween() {
    if (!_NiloLocation) return;
    // A bob of 0.15 map units, on the world canvas's scale.
    const float scale = _NiloLocation->transform().lossyScale().y;
    // Converts the lift into the marker's local units. At a world scale of 0.01 it is 0.15 / 0.01
    // = 15 local units, which shows as 0.15 on the map. A scale of zero or less would break the
    // division, so the plain 0.15 is used.
    const float lift = scale > 0 ? 0.15f / scale : 0.15f;
    _NiloTween = DOAnchorPosY(*_NiloLocation, lift, 0.75f)
                     .SetRelative(true)
                     .SetEase(Ease::InOutSine)
                     .SetLoops(-1, LoopType::Yoyo);
}

void MapController::RunPopups() {
    const auto& profile = App::m_PlayerProfile;
    // New accounts and profiles at other save versions leave here untouched, without a save.
    if (!profile || profile->_IsNewAccount || profile->_SaveVersion != kOlderSaveVersion) return;
    if (auto registry = ReferenceHolder::Instance(); registry && registry->_LanguagesPopup)
        registry->OpenPopup(registry->_LanguagesPopup.get(), true, kLanguagesBackdrop);
    // Done even if there was no popup to open, so this step does not come back at the next
    // arrival.
    profile->_SaveVersion = PlayerProfile::CurrentSaveVersion;
    App::SaveAllData(true, false);
}

void MapController::RunDailyGift() {
    DailyTimer::CheckIfPassedMidnight();
    // The key lets this be queued once per run; later arrivals with a gift still waiting add
    // nothing. The action reads the gift index when it runs, not when it is queued. An index of 0
    // or 1 opens the shop behind the gift and moves the marker there, while 2 shows the gift
    // alone.
    if (DailyTimer::GiftWaiting())
        EnqueueFunction(
            [this] {
                auto registry = ReferenceHolder::Instance();
                if (!registry) return;
                const auto& p = App::m_PlayerProfile;
                if (p && p->_DailyGiftIndex != kDailyGiftWithoutShop) {
                    if (registry->_IAPShop) registry->_IAPShop->SetActive(true);
                    UpdateNiloPosition(Enums::MapLocations::Shop);
                }
                registry->OpenPopupByPrefab(registry->_DailyGiftAnimation, true, kPopupBackdrop, -1);
            },
            "DailyGift");
    if (auto offers = ShopInterstitialManager::Instance()) offers->CheckToOpen();
}

void MapController::HandleBalloonActivation() {
    const auto& local = App::m_PlayerLocalProfile;
    if (!local) return;
    const int before = local->_MapVisits++;
    // Takes the count before the increment: arrivals that find 0, 1 or 2 pass, and the one that
    // finds 3, the fourth, shows a balloon. Showing one resets the count to 0. If none could be
    // shown the count runs on, and the next try comes when it is found at 7.
    if (before % kBalloonEveryArrivals == kBalloonEveryArrivals - 1) ActivateClosestBalloon();
}

void MapController::ActivateClosestBalloon() {
    const auto& local = App::m_PlayerLocalProfile;
    if (!_NiloLocation || _Balloons.empty() || !local) {
        Log::Warning("Target or balloons array not set properly.");
        return;
    }
    HideBalloons();
    MapBalloon* chosen = nullptr;
    // _BalloonsShown picks between the free balloon and the nearest regular one. From 0, the free
    // balloon leaves it at 1, and the next two balloons bring it to 2 and 3. At 3 it is set to -1
    // and ends at 0, but seenFreeBalloon then keeps the choice on the nearest one for as long as
    // this controller lives.
    if (local->_BalloonsShown > 0 || seenFreeBalloon) {
        const Vec3 marker = _NiloLocation->transform().position();
        float best = std::numeric_limits<float>::max();
        for (auto& balloon : _Balloons) {
            if (!balloon) continue;
            const Vec3 at = balloon->transform().position();
            // Measured on the map plane; depth is ignored.
            const float d = Vec2::Distance({at.x, at.y}, {marker.x, marker.y});
            if (d < best) {
                best = d;
                chosen = balloon.get();
            }
        }
        if (local->_BalloonsShown > 2) local->_BalloonsShown = -1;
    } else if (_FreeBalloon) {
        chosen = _FreeBalloon.get();
        const Vec3 marker = _NiloLocation->transform().position();
        const Vec3 at = chosen->transform().position();
        // Brings the free balloon to the marker but keeps its own depth. initialPosition is taken
        // after the move, so it matches the new place.
        chosen->transform().SetPosition({marker.x, marker.y, at.z});
        chosen->initialPosition = chosen->transform().localPosition;
        local->_BalloonsShown = 0;
        seenFreeBalloon = true;
    }
    if (!chosen) return;
    chosen->gameObject()->SetActive(true);
    local->_MapVisits = 0;
    ++local->_BalloonsShown;
}

// Switches off the balloons themselves, while DisableAllBalloons switches off their container.
// EnableAllBalloons therefore does not bring back a balloon hidden here.
void MapController::HideBalloons() {
    for (auto& balloon : _Balloons)
        if (balloon) balloon->gameObject()->SetActive(false);
    if (_FreeBalloon) _FreeBalloon->gameObject()->SetActive(false);
}

void MapController::GotoGameSection(bool snap) {
    // Stays set until the map is disabled. When this is called before the map shows, as from
    // another screen, OnEnable sees it and leaves the camera alone.
    cameraMoving = true;
    auto camera = MapDragCamera::Instance();
    if (!camera) return;
    // Dragging is off during the glide so the player cannot pull against it; the glide's callback
    // turns it back on. Snapping uses the same path with a duration of 0.
    CameraStatus(false);
    camera->GotoPositionFree(PointOf(BuildingAt(Enums::MapLocations::School)), {1, 3, 0}, 6,
                             snap ? 0.0f : GameSectionSeconds, [] { CameraStatus(true); });
}

// One stop of the tour: log the flow, speak, glide to the next place for a second, then call then.
// The speech is heard before the glide, so next is where the camera goes afterwards, not the place
// being spoken about.
void MapController::TourStep(const std::string& flow, const std::string& speechKey, Enums::MapLocations next,
                             Vec3 offset, float size, std::function<void()> then) {
    SetFlow(flow);
    Speech(LocalizationExtensions::GetLocalizedText(speechKey), true,
           [this, next, offset, size, then = std::move(then)]() mutable {
               if (auto camera = MapDragCamera::Instance())
                   camera->GotoPositionFree(PointOf(BuildingAt(next)), offset, size, 1, std::move(then));
           });
}

// The steps nest because each starts from the previous glide's callback. After the welcome the
// camera goes to the shop, then to the school, the garden and back to the school, with a speech
// before each move. Buttons and balloons go off here and come back in the innermost callback, so a
// new step has to go in before that one.
void MapController::MapTutorial() {
    Log::Info("Starting tutorial");
    ::Services::Analytics::Analytics::LogEventWithParams("screen_game_intro", {{"source", "story"}});
    DisableBuildingButtons();
    DisableAllBalloons();
    if (auto camera = MapDragCamera::Instance()) camera->SmoothMinZoom();
    Speech(LocalizationExtensions::GetLocalizedText("welcome_speech"), true, [this] {
        SetFlow("story_intro");
        auto camera = MapDragCamera::Instance();
        if (!camera) return;
        camera->GotoPositionFree(PointOf(BuildingAt(Enums::MapLocations::Shop)), {-1, 2, 0}, 7, 1, [this] {
            TourStep("story_spend", "spend_flow_speech", Enums::MapLocations::School, {1, 12, 0}, 7, [this] {
                TourStep("story_play", "play_flow_speech", Enums::MapLocations::Garden, {0, 3, 0}, 5, [this] {
                    TourStep("story_relax", "relax_flow_speech", Enums::MapLocations::School, {1, 12, 0}, 7,
                             [this] {
                                 CameraStatus(true);
                                 EnableBuildingButtons();
                                 EnableAllBalloons();
                                 // Closed since the name step: the map is the player's now.
                                 if (auto registry = ReferenceHolder::Instance()) registry->OpenMainUI();
                             });
                });
            });
        });
    });
}

void MapController::Speech(std::string text, bool raycastBlock, std::function<void()> onComplete) {
    // Without a bubble the callback runs before this call returns, so callers must have their
    // state ready beforehand. This keeps presentations and the tour moving.
    if (!_MapSpeech) {
        Log::Warning("Map: no speech bubble; the speech is skipped");
        if (onComplete) onComplete();
        return;
    }
    _MapSpeech->Initialize(std::move(text), raycastBlock, std::move(onComplete));
}

void MapController::CameraStatus(bool on) {
    if (auto camera = MapDragCamera::Instance()) camera->SetEnabled(on);
}

bool MapController::MapVisible() {
    auto registry = ReferenceHolder::Instance();
    // Uses activeInHierarchy, so a map whose parent is switched off counts as hidden too.
    return registry && registry->_Map && registry->_Map->activeInHierarchy();
}

void MapController::CameraStatusOverMap(bool on) {
    if (MapVisible()) CameraStatus(on);
}

void MapController::EnableBuildingTags() {
    for (auto& [location, building] : locationRectTransforms)
        if (building && building->_BuildingBtn && building->_BuildingTag)
            building->_BuildingTag->SetActive(true);
}

void MapController::DisableBuildingTags(std::optional<Enums::MapLocations> keep) {
    for (auto& [location, building] : locationRectTransforms)
        if (building && building->_BuildingBtn && building->_BuildingTag)
            building->_BuildingTag->SetActive(keep && *keep == location);
}

// With a place given, the other buttons keep their state instead of being switched off; the
// presentation relies on this after disabling them.
void MapController::EnableBuildingButtons(std::optional<Enums::MapLocations> only) {
    for (auto& [location, building] : locationRectTransforms)
        if (building && building->_BuildingBtn && (!only || *only == location))
            building->_BuildingBtn->SetEnabled(true);
}

void MapController::DisableBuildingButtons(std::optional<Enums::MapLocations> keep) {
    for (auto& [location, building] : locationRectTransforms)
        if (building && building->_BuildingBtn && !(keep && *keep == location))
            building->_BuildingBtn->SetEnabled(false);
}

void MapController::EnableAllBalloons() {
    if (_BalloonContainer) _BalloonContainer->SetActive(true);
}

void MapController::DisableAllBalloons() {
    if (_BalloonContainer) _BalloonContainer->SetActive(false);
}

void MapController::EnableNiloLocation() {
    if (_NiloLocation) _NiloLocation->gameObject()->SetActive(true);
}

void MapController::DisableNiloLocation() {
    if (_NiloLocation) _NiloLocation->gameObject()->SetActive(false);
}

void MapController::SetFlow(const std::string& flow) {
    ::Services::Analytics::Analytics::LogEventWithParams("tap_next_step", {{"flow", flow}});
}

}  // namespace Nilo
