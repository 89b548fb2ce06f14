#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
}

namespace Games::Lilypad {

// A pad gliding to and fro, never past the view's edges.
class PlatformMover : public engine::Component {
public:
    float moveDistance = 3, moveDuration = 2;
    bool moveRightFirst = true;
    engine::Vec3 initialPosition;
    bool movingRight = true;
    engine::TweenHandle moveTween;

    // Where the next move goes.
    float GoalX() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Move();
};

// A pad that shrinks and fades away, then comes back, over and over: faded, it cannot be landed on.
class PlatformFlipper : public engine::Component {
public:
    engine::Ref<engine::Collider2D> effector;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::TweenHandle t1, t2, t3;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Cycle();
};

// A height scale beside the column that grows as the frog climbs.
class Ruler : public engine::Component {
public:
    engine::Prefab _Ruler;
    float yoffset = 1;
    engine::Ref<engine::GameObject> _FirstRuler;
    engine::Ref<engine::GameObject> can;
    float y = 0;
    int num = 8;

protected:
    void Start() override;
    void Update() override;

private:
    void AddMarks(int from, int to);
    float markHeight_ = 1;
};

}  // namespace Games::Lilypad
