#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/system/StaticResets.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Nilo {

class NiloCharacter;
class NiloDecorationManager;

// A point of a place's walking graph. With a control point, every leg from here bends through it.
class Waypoint : public engine::Component {
public:
    std::vector<engine::Ref<Waypoint>> neighbours;
    engine::Ref<engine::GameObject> controlPoint;
};

// Sets the camera up for the decorated place (its background bounds it, size 7), gives the walker
// its start, and puts the camera on Nilo once she stands there.
class DecorationSceneRoot : public engine::Component {
public:
    static constexpr float kSceneSize = 7;
    static inline engine::Ref<DecorationSceneRoot> inst;

    engine::Ref<Waypoint> _StartingWaypoint;
    engine::Ref<engine::SpriteRenderer> _Boundary;

    Waypoint* GetWaypoint() const { return _StartingWaypoint.get(); }

    static void ResetStatics() { inst.Reset(); }
    TAMBREL_STATICS_RESET(ResetStatics);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetUpCamera();
    // What bounded the camera before (the map's picture): it bounds it again when the place goes.
    engine::Ref<engine::SpriteRenderer> mapBounds_;
    engine::Subscription positionSet_;
};

// Nilo strolling about the place: from waypoint to a neighbouring one, idling 1 to 10 seconds at
// each, turning straight back only where the way goes on no further.
class NiloDecorationManager : public engine::Component {
public:
    static constexpr float kArrival = 0.1f;
    static constexpr float kShortestIdle = 1, kLongestIdle = 10;

    engine::Ref<NiloCharacter> _MainChar;
    engine::Ref<Waypoint> currentWaypoint, nextWaypoint;
    float speed = 0.75f;
    float t = 0;
    engine::Event<> OnPositionSet;

    static engine::Vec2 BezierCurve(engine::Vec2 start, engine::Vec2 control, engine::Vec2 end, float t);
    engine::Routine MoveToNextWaypoint();
    // Where she stands (x-y).
    engine::Vec2 Position() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine PlaceAtStart();
    bool WithinReach(const Waypoint& point) const;
    void Step(float dt);
    void SetAnimation(int index);

    engine::RoutineHandle walking_;
    bool placed_ = false;
};

// A pulsing marker that keeps sending out rings of its outline.
class DecorationEditor : public engine::Component {
public:
    static constexpr float kFirstRing = 1.5f, kRingEvery = 2.75f;

    engine::Prefab _Outline;
    engine::TweenHandle scale, fade, mainScale;

    // One ring: a copy of the outline that grows and fades away.
    void C();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Rings();
    engine::RoutineHandle rings_;
};

}  // namespace Nilo
