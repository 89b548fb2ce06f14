#pragma once

#include <deque>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace Nilo {

// The small living things of the hub map: clouds, bobbing objects, a kite, bees and butterflies.

// A cloud drifting sideways at its speed (the sign is the way), faded to a random alpha, that
// comes back on the other side once it has left the screen.
class CloudMovement : public engine::Component {
public:
    float _Speed = 0.3f;
    float _MinAlpha = 0.2f, _MaxAlpha = 1;
    float _Alpha = 1;
    float _Width = 0;

protected:
    void Awake() override;
    void Update() override;
};

// Bobs up and down about where it started.
class WaveMotion : public engine::Component {
public:
    float magnitude = 0.5f, frequency = 1, speed = 1;
    engine::Vec3 initialPosition;

protected:
    void Start() override;
    void Update() override;

private:
    double started_ = 0;
};

// A kite whose string keeps its shape and follows it.
class Kite : public engine::Component {
public:
    static constexpr int kMaxPoints = 8;
    engine::Ref<engine::LineRenderer> _Line;
    int offsetCount = kMaxPoints;
    std::vector<engine::Vec3> offsets;

protected:
    void Awake() override;
    void Update() override;
};

// A bee on its way to a flower: it faces its target while it flies.
class Bee : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool rotateToTarget = true;

    void ReachTarget();
    void LeaveTarget();

protected:
    void Update() override;
};

// A hive whose bees fly to the flowers in turn and back, at most three at a time.
class Beehive : public engine::Component {
public:
    static constexpr float _BeeTime = 10;
    static constexpr float _RandomBeeTime = 3;
    engine::Prefab _Bee;
    engine::Ref<engine::GameObject> _BeehiveEntrance;
    std::vector<engine::Ref<engine::GameObject>> _Targets;
    engine::Ref<engine::GameObject> _BeeHolder;
    int beeNum = 0;
    int maxConBee = 3;
    std::deque<engine::Ref<engine::GameObject>> targets;

    void CreateBees();
    void LaunchBee();

protected:
    void Awake() override;
    void OnEnable() override { CreateBees(); }
    void OnDisable() override;

private:
    void Leave(engine::GameObject& bee, float seconds);
};

// A butterfly flying to a destination with a sideways wobble, turning and mirroring to face its
// way; a spawned one goes on arrival.
class FXButterfly : public engine::Component {
public:
    enum class State { Idle = 0, Heading = 1, Sitting = 2 };
    static constexpr float _biasBaseMagnitude = 0.275f;
    static constexpr float _biasFrequencyCoef = 1.5f;

    float _speed = 1.5f;
    State _state = State::Idle;
    engine::Vec2 _destination, _positionOrigin;
    float _positionBiasBasedOnTime = 0;
    float scale = 1;
    float rotationOffset = 0;
    bool distanceBased = false;
    bool DestroyAfterReach = false;
    float scaleMin = 0.5f, scaleMax = 0.8f;

    void HeadTo(engine::Vec2 destination, bool turnAtOnce, bool left);

protected:
    void Awake() override;
    void Update() override;
};

// On a spawned butterfly: it crosses to the far side of the screen.
class BackgroundButterfly : public engine::Component {
protected:
    void Start() override;
};

// Sends butterflies across the map from its place every few seconds, except at night.
class ButterflySpawner : public engine::Component {
public:
    engine::Prefab _Butterfly;
    engine::Vec2 _SpawnTime{4, 9};
    engine::TweenHandle t;

    void Spawn();

protected:
    void OnEnable() override { Spawn(); }
    void OnDisable() override { t.Kill(); }

private:
    void Next();
};

}  // namespace Nilo
