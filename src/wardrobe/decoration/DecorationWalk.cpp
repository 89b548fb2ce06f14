/*
 * Strolls Nilo along a graph of waypoints in a decorated place, keeps the camera within that
 * place, and animates a separate pulsing marker. The scene root publishes itself in inst; the
 * walker takes its first waypoint from there, stands on it and raises OnPositionSet, on which the
 * root centres and enables the camera. The walking routine starts earlier, on enabling, but waits
 * for that placement. From then on it alternates legs, moved frame by frame through Step, with
 * random idles.
 */
#include "wardrobe/decoration/DecorationWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "hub/character/NiloCharacter.h"
#include "hub/map/MapDragCamera.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "wardrobe/decoration/DecorationPlace.h"

namespace Nilo {

using namespace engine;

// ---- the scene root ----

void DecorationSceneRoot::Awake() {
    inst = this;
}

void DecorationSceneRoot::Start() {
    StartRoutine(SetUpCamera());
}

Routine DecorationSceneRoot::SetUpCamera() {
    co_await EndOfFrame();
    auto camera = MapDragCamera::Instance();
    if (!camera) co_return;
    // Must be read before SetRenderer replaces it, or OnDestroy would have no map bounds to give
    // back.
    mapBounds_ = camera->_Renderer;
    camera->SetRenderer(_Boundary.get());
    if (Camera* main = Camera::main()) main->orthographicSize = kSceneSize;
    auto* walker = FindObjectOfType<NiloDecorationManager>();
    if (!walker || !_StartingWaypoint) {
        // Nobody to follow: the place's middle.
        if (_Boundary) camera->SetCameraToTransformPosition(&_Boundary->gameObject()->transform, {0, 0});
        camera->SetEnabled(true);
        co_return;
    }
    Ref<NiloDecorationManager> who(walker);
    positionSet_ = walker->OnPositionSet.Subscribe([who] {
        auto camera = MapDragCamera::Instance();
        if (!camera || !who) return;
        camera->SetCameraToTransformPosition(&who->gameObject()->transform, {0, 0});
        camera->SetEnabled(true);
    });
}

void DecorationSceneRoot::OnDestroy() {
    positionSet_.Reset();
    // Only its own entry is cleared, so a newer root that has already taken inst keeps it.
    if (inst.get() == this) inst.Reset();
    // Back on the map, the map's picture bounds the camera again.
    if (auto camera = MapDragCamera::Instance();
        camera && (!camera->_Renderer || camera->_Renderer.get() == _Boundary.get()))
        camera->SetRenderer(mapBounds_.get());
}

// ---- the walker ----

Vec2 NiloDecorationManager::BezierCurve(Vec2 start, Vec2 control, Vec2 end, float t) {
    const float u = 1 - t;
    // The weights add up to 1. At t = 0.5 they are 0.25, 0.5 and 0.25, so start (0,0), control
    // (2,4) and end (4,0) give (2,2): the curve is drawn towards the control point without
    // touching it.
    return start * (u * u) + control * (2 * u * t) + end * (t * t);
}

Vec2 NiloDecorationManager::Position() const {
    return gameObject()->transform.position().xy();
}

bool NiloDecorationManager::WithinReach(const Waypoint& point) const {
    // Along the ground only: a waypoint set off the ground's depth is still reached.
    return (point.transform().position().xy() - Position()).sqrMagnitude() <= kArrival * kArrival;
}

void NiloDecorationManager::SetAnimation(int index) {
    if (_MainChar) _MainChar->SetAnimation(index);
}

void NiloDecorationManager::Start() {
    StartRoutine(PlaceAtStart());
}

Routine NiloDecorationManager::PlaceAtStart() {
    // A waypoint assigned beforehand wins over the root's starting one.
    if (!currentWaypoint) {
        auto root = DecorationSceneRoot::inst;
        if (root)
            currentWaypoint = root->GetWaypoint();
        else
            Log::Error("Decoration: no scene root to start the walk from; Nilo stays where she is");
        // Puts the raise of OnPositionSet off past this frame, so that SetUpCamera, which resumes
        // at the frame's end, can subscribe first.
        co_await WaitSeconds(0.01);
    }
    if (!currentWaypoint) {
        if (DecorationSceneRoot::inst)
            Log::Error("Decoration: the place has no starting waypoint; Nilo stays");
        co_return;
    }
    const Vec2 at = currentWaypoint->transform().position().xy();
    gameObject()->transform.SetPosition({at.x, at.y, 0});
    // Lets MoveToNextWaypoint past its first wait; set only after the move, so no leg starts from
    // the wrong spot.
    placed_ = true;
    OnPositionSet.Raise();
}

void NiloDecorationManager::OnEnable() {
    // A restarted routine forgets where she came from, but nextWaypoint and t are members, so a
    // leg cut short by disabling goes on from where it stopped.
    walking_ = StartRoutine(MoveToNextWaypoint());
}

void NiloDecorationManager::OnDisable() {
    StopRoutine(walking_);
    walking_ = {};
}

void NiloDecorationManager::Update() {
    if (_MainChar)
        _MainChar->SetSortingOrder(DecorationPlace::DepthOrder(gameObject()->transform.position().y));
}

// Aims at the point for the current t, moves at most speed * dt towards it, then advances t. Both
// waypoints must be set. With speed 0.75, dt 0.02 and a leg of 3, she moves up to 0.015 and t
// grows by 0.005. A bent path is longer than the straight leg that t is measured by, so t may
// reach 1 first; she then walks straight to the end.
void NiloDecorationManager::Step(float dt) {
    const Vec2 from = currentWaypoint->transform().position().xy();
    const Vec2 to = nextWaypoint->transform().position().xy();
    const Vec2 target =
        currentWaypoint->controlPoint
            ? BezierCurve(from, currentWaypoint->controlPoint->transform.position().xy(), to, t)
            : Vec2::Lerp(from, to, std::clamp(t, 0.0f, 1.0f));
    if (_MainChar) {
        if (to.x > target.x)
            _MainChar->FlipRight();
        else if (to.x < target.x)
            _MainChar->FlipLeft();
    }
    const Vec2 at = Position();
    const Vec2 gap = target - at;
    const float reach = speed * dt, distance = gap.magnitude();
    const Vec2 moved = distance <= reach || distance <= 0 ? target : at + gap * (reach / distance);
    gameObject()->transform.SetPosition({moved.x, moved.y, 0});
    const float leg = Vec2::Distance(from, to);
    // Two waypoints on the same spot give a leg of 0; t jumps to 1 instead of dividing by it.
    t = leg > 0 ? std::min(1.0f, t + dt * speed / leg) : 1;
}

Routine NiloDecorationManager::MoveToNextWaypoint() {
    Ref<Waypoint> previous;
    co_await WaitUntil([this] { return placed_ && currentWaypoint; });
    while (true) {
        if (!currentWaypoint) {
            co_await WaitUntil([this] { return bool(currentWaypoint); });
            continue;
        }
        std::vector<Waypoint*> all;
        for (const auto& neighbour : currentWaypoint->neighbours)
            if (neighbour) all.push_back(neighbour.get());
        if (all.empty()) {
            // Waits before looking again, so a waypoint without neighbours doesn't spin the loop
            // within one frame.
            co_await WaitSeconds(Random::Range(kShortestIdle, kLongestIdle));
            continue;
        }
        std::vector<Waypoint*> onward;
        // Coming from A to B, whose neighbours are A and C, leaves only C.
        for (Waypoint* neighbour : all)
            if (neighbour != previous.get()) onward.push_back(neighbour);
        // A dead end: the only way on is back.
        if (onward.empty()) onward = all;
        // After an arrival nextWaypoint equals currentWaypoint and is within reach, so a new one
        // is picked; an unfinished leg keeps its target and its t.
        if (!nextWaypoint || WithinReach(*nextWaypoint)) {
            nextWaypoint =
                onward[static_cast<std::size_t>(Random::Range(0, static_cast<int>(onward.size())))];
            SetAnimation(1);
            t = 0;
        }
        while (nextWaypoint && currentWaypoint && !WithinReach(*nextWaypoint)) {
            Step(Time::deltaTime());
            co_await NextFrame();
        }
        // A waypoint may vanish during the leg's frames; the loop then starts over from whatever
        // is left.
        if (!nextWaypoint || !currentWaypoint) continue;
        previous = currentWaypoint;
        currentWaypoint = nextWaypoint;
        SetAnimation(0);
        co_await WaitSeconds(Random::Range(kShortestIdle, kLongestIdle));
    }
}

// ---- the pulsing marker ----

void DecorationEditor::OnEnable() {
    // Ends the endless pulse of an earlier enabling, which would otherwise fight the new growth
    // over the same scale.
    mainScale.Kill();
    Transform& self = gameObject()->transform;
    self.localScale = {0, 0, 1};
    Ref<DecorationEditor> who(this);
    DOScale(self, 1, 0.5f).SetEase(Ease::InOutSine).SetTarget(gameObject()).OnComplete([who] {
        if (!who) return;
        // Relative, so 0.25 is added to the scale of 1 reached by the first tween: it swings
        // between 1 and 1.25, 1.5 seconds each way. Starting it before that growth ends would take
        // a smaller base.
        who->mainScale = DOScale(who->gameObject()->transform, 0.25f, 1.5f)
                             .SetRelative()
                             .SetEase(Ease::InOutSine)
                             .SetLoops(-1, LoopType::Yoyo)
                             .SetTarget(who->gameObject());
    });
    rings_ = StartRoutine(Rings());
}

void DecorationEditor::OnDisable() {
    StopRoutine(rings_);
    rings_ = {};
}

Routine DecorationEditor::Rings() {
    co_await WaitSeconds(kFirstRing);
    while (true) {
        C();
        // Rings start at 1.5, 4.25 and 7 seconds, and so on.
        co_await WaitSeconds(kRingEvery);
    }
}

void DecorationEditor::C() {
    GameObject* ring = Instantiate(_Outline, gameObject());
    if (!ring) return;
    ring->SetActive(true);
    ring->transform.localScale = {1, 1, 1};
    scale = DOScale(ring->transform, 1.7f, 1.4f).SetEase(Ease::OutQuad).SetTarget(ring);
    // The fade's completion is what destroys the copy, so the outline needs an Image. A ring lasts
    // 1.4 seconds, less than the gap to the next.
    if (auto* picture = ring->GetComponent<Image>())
        fade = DOFade(*picture, 0, 1.4f)
                   .SetEase(Ease::OutQuad)
                   .SetTarget(ring)
                   .OnComplete([ring = Ref<GameObject>(ring)] {
                       if (ring) Destroy(ring.get());
                   });
}

}  // namespace Nilo
