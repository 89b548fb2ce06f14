/*
 * Declares a component driven from two sides: the engine calls its lifecycle methods, and physics
 * reports contacts and triggers through the two callbacks. Both work on the same flags, which
 * start out false, so a new player is neither playing, falling, jumping, dead nor completed. The
 * camera and the level spawner are held through engine::Ref, and the delayed tweens through
 * handles, so that they can be reached from later calls.
 */
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {
// A forward declaration is enough here because the body is only named inside a Ref; code that uses
// its members must include the full header.
class Rigidbody2D;
}

namespace Games::Lilypad {

class LevelSpawner;
class SimpleCamera;

// The lilypad frog: it bounces by itself on every platform it falls onto; the player steers it
// sideways by dragging. Enemies are stomped from above, obstacles kill, the barrel on top wins.
class Player : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<engine::Rigidbody2D> _Rigidbody;
    engine::Ref<engine::GameObject> _JumpPart;
    engine::Ref<engine::GameObject> _Scale;
    float _BounceForce = 11;
    engine::Ref<engine::SpriteRenderer> _Sprite;
    engine::Ref<engine::GameObject> _LoseCanvas;
    engine::Ref<LevelSpawner> _LevelSpawner;
    std::vector<engine::Ref<engine::GameObject>> _Victory;
    engine::Ref<engine::GameObject> _CompleteCanvas, _Tutorial, _WinningParticle;
    std::vector<engine::Ref<engine::RectTransform>> _UI;
    // 0 bounce, 2 fall, 3 extra bounce, 4 finish.
    std::vector<engine::AudioClipRef> _Clips;
    engine::Ref<engine::AudioSource> _Source;
    bool invincable = false;
    std::vector<engine::Vec2> _UIPositions;
    bool completed = false;
    float _Speed = 4;
    float _XPosition = 0;
    engine::Vec3 _TargetPosition;
    float targetRotation = 0;
    float rotationSpeed = 5;
    float previousX = 0;
    // These are independent flags rather than one state, so the type allows neither or both of
    // falling and jumping; code that changes one must consider the other.
    bool _IsFalling = false, _IsJumping = false, _Playing = false;
    engine::Ref<engine::GameObject> lastTargetTouched;
    bool dead = false;
    engine::Ref<SimpleCamera> _Camera;

    static constexpr float kTilt = 15;
    static constexpr float kInvincibleSeconds = 3;

    void Die(bool explode);
    void Continue();
    void Reset();
    void CreateJumpEffect(engine::Vec2 point);
    void Jump(float extraBounce);
    void StartJumpSequence(float extraBounce);
    void PlayEffect(int clip, float volume);
    // Returns the stored flag and measures no velocity, so the answer is only as fresh as the last
    // write to it.
    bool IsFalling() const { return _IsFalling; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Being const, it cannot change the player's own fields, hubEdges_ included.
    void WriteScreenEdges() const;
    void Finish(engine::GameObject& trigger);
    void CompleteLevel();
    engine::Vec3 TouchWorld() const;

    // The hub's view edges, put back when the game's scene goes.
    float hubEdges_[4] = {0, 0, 0, 0};
    engine::TweenHandle invincibleEnd_, jumpEnd_;
};

}  // namespace Games::Lilypad
