#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenHandle.h"

namespace Games::Lilypad {

// Whatever a stomp takes away.
class LilypadEnemyParent : public engine::Component {
public:
    virtual void Die() {}
};

// A ladybug walking to and fro on its pad; stomped, it tumbles off.
class LadybugController : public LilypadEnemyParent {
public:
    float duration = 2;
    engine::Vec3 startPosition, endPosition;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::TweenHandle movementTween;

    void Die() override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void Walk(bool out);
    void Face(const engine::Vec3& to);
    bool died_ = false;
};

// A pad that a stomp removes.
class LilypadSinglePlatform : public LilypadEnemyParent {
public:
    void Die() override;
};

// The top of an enemy or a pad: coming down on it stomps it and bounces the frog higher.
class LilypadEnemyTopper : public engine::Component, public engine::PhysicsCallbacks {
public:
    float extraBounce = 0;
    engine::Ref<LilypadEnemyParent> parent;
    engine::Ref<engine::GameObject> _DestroyEffect;

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Stomp();
    bool stomped_ = false;
};

// A goose or an eagle: it comes in from the left straight at where the frog was.
class GooseMovement : public engine::Component {
public:
    static constexpr const char* kNoPlayer =
        "Player object not found! Ensure your player has the correct tag.";
    float speed = 25;
    engine::Ref<engine::GameObject> player;
    engine::Vec3 directionToPlayer;
    bool activated = false;

    void Activate() { activated = true; }

protected:
    void OnEnable() override;
    void Update() override;
};

// Says when the frog comes within a height band of it, and when it leaves.
class ProximityActivator : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerTransform;
    float activationDistance = 5;
    engine::Event<> onEnterProximity, onExitProximity;
    bool isWithinProximity = false;

protected:
    void Awake() override;
    void Update() override;
};

// The finish barrel: it wobbles, turns, swells, shoots the frog out and shrinks.
class BarrelAnimation : public engine::Component {
public:
    float animationDuration = 1;
    float finalScaleUpSize = 2;
    float postShootScale = 0.5f;
    float rotationAmount = 360;

    void AnimateBarrelAndShoot(std::function<void()> callback);
};

}  // namespace Games::Lilypad
