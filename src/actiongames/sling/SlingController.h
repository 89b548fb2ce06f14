#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/Physics2D.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpringJoint2D;
}  // namespace engine

namespace Games::Sling {
class SegmentManager;
}

namespace Nilo::BonusGame::Sling {

class SimpleCamera;

// The frog: dragged away from the flower it hangs from, it flies along the previewed path when
// let go and grabs the next flower it touches. It dies on hazards and below the view, and wins
// the level on the finish flower.
class SlingController : public engine::Component, public engine::PhysicsCallbacks {
public:
    engine::Ref<engine::GameObject> _Splat, _SplatParticle;
    engine::Ref<engine::GameObject> _Victory, _Victory2;
    engine::Ref<engine::LineRenderer> _LineRenderer;
    engine::Ref<engine::Collider2D> _PhysicalCollider;
    engine::Ref<engine::GameObject> _TargetPart;
    engine::Ref<Games::Sling::SegmentManager> _SegmentManager;
    engine::Ref<engine::GameObject> _CompleteCanvas, _LoseCanvas;
    std::vector<engine::Ref<engine::GameObject>> _Triggers;
    // 0 press, 1 launch, 2 bump, 3 extra bump.
    std::vector<engine::AudioClipRef> clips;
    engine::Ref<engine::AudioSource> audioSource;
    float checkRadius = 1;
    std::uint32_t obstacleLayerMask = 0;
    engine::Ref<engine::GameObject> _LeftArm, _RightArm, _VisibleLeftArm, _VisibleRightArm;
    engine::Ref<engine::GameObject> _LeftTarget, _RightTarget;
    engine::Ref<engine::SpringJoint2D> _LeftJoint;
    engine::Ref<engine::GameObject> _BestTarget, _LeftTargetPoint;
    engine::Ref<engine::GameObject> _Sprite, _PetalDestroy;
    float maxStretch = 4, scaleInput = 0.5f, _MaxMagnitude = 22;
    bool jump = false, attached = false;
    engine::Ref<engine::GameObject> _Target;
    bool hasCollidedSinceUnattached = false;
    engine::Vec3 initialPosition;
    float timeUnattached = 0;
    engine::Ref<engine::Rigidbody2D> _Rigidbody;
    bool started = true;
    engine::Vec2 velocity;
    bool showReenable = false, isDragging = false;
    engine::Vec3 dragStartPoint, transformDragPoint;
    engine::Ref<engine::GameObject> fingerTarget;
    bool dead = false;
    engine::Ref<SimpleCamera> _Camera;

    static constexpr int kPreviewSteps = 400;
    // From this step on the preview may be cut by what it meets.
    static constexpr int kFirstCutStep = 51;

    void Continue();
    void ResetSlingController();
    void Detach();
    void Die(bool explode);
    bool won() const { return won_; }

    // The path of a body launched from `position` with `launch`, one point per solver sub-step.
    static std::vector<engine::Vec3> Plot(const engine::Rigidbody2D& body, engine::Vec2 position,
                                          engine::Vec2 launch, int steps);
    // The launch for the frog at `frog` pulled from the flower point `target`.
    static engine::Vec2 LaunchVector(engine::Vec2 frog, engine::Vec2 target, float maxMagnitude);
    // Places a sprite between two points (arms, tongue), its length scaled by `factor`.
    static void Stretch(engine::GameObject& sprite, engine::Vec2 from, engine::Vec2 to, float factor);

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Vec3 TouchWorld() const;
    void StartDrag();
    void Grab(engine::GameObject& target);
    void Launch();
    void CompleteLevel();
    void Restore(bool continuing);
    void PlayClip(int index, float volume);
    void ShowStretchedArms(bool shown);
    engine::Vec2 HeldPoint() const;
    void SetTriggersShown(bool shown);
    static bool IsClickOverButton();

    bool won_ = false;
    engine::Subscription resetSubscription_;
    engine::TweenHandle loseDelay_, spriteScale_;
};

}  // namespace Nilo::BonusGame::Sling
