/*
 * Runs the frog through a loop of hanging, aiming and flying. A touch on a ready target leads to
 * Grab, which ties the frog to it with the spring joint. Update then turns the drag into a
 * position, a preview line and a launch velocity, and a release sets `jump` so that the next
 * FixedUpdate applies that velocity. The flags `attached`, `dead`, `started` and `won_` decide
 * which callbacks may act. Die leaves a delayed call that shows the lose canvas, and Restore
 * undoes all of this for both a restart and a continue.
 */
#include "actiongames/sling/SlingController.h"

#include <cmath>

#include "actiongames/sling/ObjectHolder.h"
#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SimpleCamera.h"
#include "actiongames/sling/SlingBee.h"
#include "actiongames/sling/Target.h"
#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/physics/SpringJoint2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/LevelCompletePopup.h"
#include "ui/TweenParent.h"

namespace Nilo::BonusGame::Sling {

using namespace engine;

namespace {

constexpr Enums::MainGames kGame = Enums::MainGames::FrogSling;

// Without a loaded profile effects play at full volume.
float EffectVolume() {
    return math::Clamp01(App::m_PlayerProfile ? App::m_PlayerProfile->_SFXVolume : 1.0f);
}

void Shown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Gives null when the template is unset or the copy fails, so a caller that uses the result must
// test it. The copy is switched on explicitly, which lets the template itself stay inactive.
GameObject* SpawnCopy(const Ref<GameObject>& templ, Vec2 at, GameObject* parent = nullptr) {
    if (!templ) return nullptr;
    GameObject* copy = Instantiate(templ.get(), parent);
    if (!copy) return nullptr;
    copy->transform.SetPosition({at.x, at.y, 0});
    copy->SetActive(true);
    return copy;
}

}  // namespace

// The distance enters twice, once in the difference and once in the factor, so strength grows with
// its square: 5 * d * d. A pull of 2 gives 20; at about 2.1 it reaches a maximum of 22, and
// pulling further changes the direction alone.
Vec2 SlingController::LaunchVector(Vec2 frog, Vec2 target, float maxMagnitude) {
    const float d = Vec2::Distance(frog, target);
    Vec2 launch = (target - frog) * (d * 5);
    if (launch.magnitude() > maxMagnitude) launch = launch.normalized() * maxMagnitude;
    return launch;
}

// Works in displacement per sub-step, adding gravity before each move. With a fixed step of 0.02 s
// and 8 iterations, a sub-step is 0.0025 s. Drag is left out because Launch sets it to zero.
// `launch` is taken as a velocity while Launch applies it as an impulse, so the two agree for a
// body of mass 1.
std::vector<Vec3> SlingController::Plot(const Rigidbody2D& body, Vec2 position, Vec2 launch, int steps) {
    std::vector<Vec3> points;
    points.reserve(steps);
    const float stepTime = Time::fixedDeltaTime() / static_cast<float>(Physics2D::velocityIterations());
    const Vec2 gravityStep = Physics2D::gravity() * body.gravityScale() * (stepTime * stepTime);
    Vec2 move = launch * stepTime;
    Vec2 point = position;
    for (int i = 0; i < steps; ++i) {
        move += gravityStep;
        // The first 51 points are kept untested, so a solid collider right beside the start does
        // not cut the line at once. Later steps cast a ray as long as the step itself, and a
        // trigger does not end the path.
        if (i >= kFirstCutStep) {
            RaycastHit2D hit = Physics2D::Raycast(point, move, move.magnitude());
            if (hit && !hit.collider->isTrigger()) {
                points.resize(i);
                break;
            }
        }
        point += move;
        points.push_back(Vec3(point));
    }
    return points;
}

void SlingController::Stretch(GameObject& sprite, Vec2 from, Vec2 to, float factor) {
    const Vec2 mid = (from + to) * 0.5f;
    sprite.transform.SetPosition({mid.x, mid.y, sprite.transform.position().z});
    const Vec2 d = to - from;
    const float length = d.magnitude();
    // Two coinciding points would otherwise divide by zero.
    const Vec2 up = length < 0.00001f ? Vec2{} : d / length;
    sprite.transform.SetEulerZ(std::atan2(up.y, up.x) * math::kRad2Deg - 90);
    // Pointing straight down gives a turn of -180, which also swaps the picture's left and right;
    // the flip cancels that.
    if (auto* renderer = sprite.GetComponent<SpriteRenderer>())
        renderer->flipX = math::Approximately(up.y, -1);
    sprite.transform.localScale = {2, length * factor, 2};
}

void SlingController::Awake() {
    _Rigidbody = Ref<Rigidbody2D>(GetComponent<Rigidbody2D>());
}

void SlingController::Start() {
    // Restore returns here when there is no best target to continue from.
    initialPosition = transform().position();
    Time::SetTimeScale(1.5f);
    if (_SegmentManager)
        resetSubscription_ = _SegmentManager->OnReset.Subscribe([self = Ref<SlingController>(this)] {
            if (self) self->ResetSlingController();
        });
}

// Dropping both keeps the segment manager and the pending lose call from reaching a destroyed
// frog.
void SlingController::OnDestroy() {
    resetSubscription_.Reset();
    loseDelay_.Kill();
}

// Parents are searched too, so a press on a label or icon inside a button counts as the button.
bool SlingController::IsClickOverButton() {
    for (const RaycastResult& hit : EventSystem::RaycastAll(Input::pointerPosition()))
        if (hit.gameObject && hit.gameObject->GetComponentInParent<Button>()) return true;
    return false;
}

// The camera's negated z is the depth that reaches the z = 0 plane: a camera at -10 asks for 10.
// With no main camera the frog's own position stands in.
Vec3 SlingController::TouchWorld() const {
    const Camera* camera = Camera::main();
    if (!camera) return transform().position();
    const Vec2 p = Input::pointerPosition();
    Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, -camera->transform().position().z});
    world.z = 0;
    return world;
}

void SlingController::PlayClip(int index, float volume) {
    if (!audioSource || index < 0 || index >= static_cast<int>(clips.size()) || !clips[index]) return;
    audioSource->PlayOneShot(clips[index], volume * EffectVolume());
}

// Update reads the left arm's active state to decide whether the resting arms are visible, so
// switching these is enough to swap the two sets.
void SlingController::ShowStretchedArms(bool shown) {
    Shown(_LeftArm, shown);
    Shown(_RightArm, shown);
}

void SlingController::SetTriggersShown(bool shown) {
    for (auto& t : _Triggers) Shown(t, shown);
}

// Launch and Detach leave _LeftTargetPoint set, so the result means something only while
// `attached`; check that first.
Vec2 SlingController::HeldPoint() const {
    if (_LeftTargetPoint) return _LeftTargetPoint->transform.position().xy();
    if (_Target) return _Target->transform.position().xy();
    return transform().position().xy();
}

// Both the press and the frog's position are stored, so the frog moves by the finger's travel and
// does not jump to it. A press at (1, 0) with the frog at (0, 3), moved to (1, -1), puts the frog
// at (0, 2). The solid collider is off during the pull; after a launch Update brings it back.
void SlingController::StartDrag() {
    isDragging = true;
    transformDragPoint = transform().position();
    dragStartPoint = TouchWorld();
    if (_PhysicalCollider) _PhysicalCollider->SetEnabled(false);
    if (fingerTarget) {
        fingerTarget->transform.SetPosition(dragStartPoint);
        fingerTarget->SetActive(true);
    }
    PlayClip(0, 0.3f);
}

void SlingController::Update() {
    // The count runs only after a bump since the last launch and returns to zero while attached,
    // so a clean flight has no time limit.
    if (timeUnattached > 3) {
        Die(true);
        return;
    }
    // A press in flight is accepted as well; Grab then moves the drag's origin to the new flower.
    if (Input::GetPointerDown() && started && !isDragging && !IsClickOverButton()) StartDrag();

    bool frameOver = false;
    if (isDragging) {
        const Vec3 touch = TouchWorld();
        if (fingerTarget) fingerTarget->transform.SetPosition(touch);
        // `started` goes false on the finish flower, which freezes a drag still under way.
        if (!started) {
            frameOver = true;
        } else if (attached && _Target) {
            const Vec2 target = HeldPoint();
            Vec2 frog = (touch - dragStartPoint + transformDragPoint).xy();
            // Keeps the frog within a circle around the held point: with a maxStretch of 4, a pull
            // of 6 to the left ends 4 to the left.
            if (Vec2::Distance(frog, target) > maxStretch)
                frog = target + (frog - target).normalized() * maxStretch;
            transform().SetPosition({frog.x, frog.y, transform().position().z});
            // Launch applies this stored value later, so the flight follows the last aim.
            velocity = LaunchVector(frog, target, _MaxMagnitude);
            if (_LineRenderer && _Rigidbody)
                _LineRenderer->positions = Plot(*_Rigidbody, frog, velocity, kPreviewSteps);
            if (_Sprite) {
                // Nothing deforms below 46% of the full stretch. At full stretch t is 0.54, giving
                // a height of 1.27 and a width of about 0.95. The running tween is killed first
                // because it writes the same scale.
                const float stretch = std::min(Vec2::Distance(frog, target), maxStretch);
                const float t = math::Clamp01(stretch / maxStretch - 0.46f);
                spriteScale_.Kill();
                _Sprite->transform.localScale = {1 / (1 + 0.1f * t), 1 + 0.5f * t, 1};
            }
        }
    }
    // A release always ends the drag, in flight too: the next press must start a new one.
    if (!frameOver && Input::GetPointerUp() && isDragging) {
        isDragging = false;
        if (started) {
            Shown(fingerTarget, false);
            // A pull of 1 or less counts as a cancelled shot: the frog stays attached and the
            // spring takes it back.
            if (attached && _Target && Vec2::Distance(transform().position().xy(), HeldPoint()) > 1) {
                if (_LeftJoint) _LeftJoint->SetEnabled(false);
                showReenable = true;
                jump = true;
                // _Target stays set until Launch, which keeps OnTriggerStay2D from grabbing again
                // before the impulse is applied.
                attached = false;
                PlayClip(1, 0.5f);
                if (_LineRenderer) _LineRenderer->positions.clear();
                if (_Sprite) spriteScale_ = DOScale(_Sprite->transform, 1.0f, 0.25f).SetEase(Ease::OutQuad);
            }
        } else {
            frameOver = true;
        }
    }
    if (!frameOver) {
        if (!attached) {
            if (hasCollidedSinceUnattached) timeUnattached += Time::deltaTime();
            // The frog may still overlap an obstacle it was dragged into, and turning the collider
            // on there would make the solver shove it out. It waits until the circle is clear.
            if (showReenable &&
                !Physics2D::OverlapCircle(transform().position().xy(), checkRadius, obstacleLayerMask)) {
                if (_PhysicalCollider) _PhysicalCollider->SetEnabled(true);
                showReenable = false;
            }
        } else {
            // The sprite turns its top towards the held point by a share of the remaining angle: a
            // quarter at 1/60 s. The clamp stops a long frame from overshooting.
            timeUnattached = 0;
            if (_Sprite) {
                const Vec2 d = HeldPoint() - transform().position().xy();
                const float goal = std::atan2(d.y, d.x) * math::kRad2Deg - 90;
                const float now = _Sprite->transform.localEulerZ;
                const float t = math::Clamp01(Time::deltaTime() * 15);
                _Sprite->transform.localEulerZ = now + math::WrapAngle(goal - now) * t;
            }
        }
        if (attached && _Target) {
            // Done after the drag has moved the frog, so the arms are laid out for this frame's
            // position.
            if (_LeftJoint && _LeftTargetPoint)
                _LeftJoint->SetConnectedAnchor(_LeftTargetPoint->transform.localPosition.xy());
            const Vec2 point = HeldPoint();
            if (_LeftArm && _LeftTarget)
                Stretch(*_LeftArm, _LeftTarget->transform.position().xy(), point, scaleInput);
            if (_RightArm && _RightTarget)
                Stretch(*_RightArm, _RightTarget->transform.position().xy(), point, scaleInput);
        }
    }
    // Runs even when the rest of the frame was skipped, so exactly one set of arms is asked to
    // show.
    const bool stretched = _LeftArm && _LeftArm->activeSelf();
    Shown(_VisibleLeftArm, !stretched);
    Shown(_VisibleRightArm, !stretched);
}

void SlingController::FixedUpdate() {
    if (jump) Launch();
}

// Old velocity is cleared before the impulse, since any motion left from the spring would bend the
// flight away from the preview.
void SlingController::Launch() {
    jump = false;
    hasCollidedSinceUnattached = false;
    ShowStretchedArms(false);
    if (_LeftJoint) _LeftJoint->SetEnabled(false);
    if (_Rigidbody) {
        _Rigidbody->SetDrag(0);
        _Rigidbody->SetAngularDrag(0);
        _Rigidbody->SetVelocity({});
        _Rigidbody->AddForce(velocity, ForceMode2D::Impulse);
    }
    Ref<GameObject> held = _Target;
    if (held)
        if (auto* target = held->GetComponent<Target>()) target->Deactivated();
    _Target.Reset();
}

// Uses the stay callback, not the enter one, so a target that becomes ready while the frog is
// already inside it can still be caught.
void SlingController::OnTriggerStay2D(Collider2D& other) {
    if (!other.gameObject()->CompareTag("Trigger")) return;
    auto* target = other.gameObject()->GetComponent<Target>();
    if (!target || !target->_Ready || _Target || attached || dead) return;
    Grab(*other.gameObject());
}

// The caller must have checked that the object has a Target; it is used here without a test.
void SlingController::Grab(GameObject& targetObject) {
    auto* target = targetObject.GetComponent<Target>();
    _Target = Ref<GameObject>(&targetObject);
    // Continue puts the frog back at this flower, so the highest one caught is kept, not the
    // latest.
    if (!_BestTarget || targetObject.transform.position().y > _BestTarget->transform.position().y)
        _BestTarget = _Target;
    if (_Camera) _Camera->SetHighestY();
    ShowStretchedArms(true);
    _LeftTargetPoint = target->_ArmTarget ? target->_ArmTarget : _Target;
    if (_LeftJoint) {
        _LeftJoint->SetConnectedBody(targetObject.GetComponent<Rigidbody2D>());
        // The local position is measured from the arm point's parent. It fits as an anchor on the
        // body because FlowerOf places that parent at the flower's origin, unscaled.
        _LeftJoint->SetConnectedAnchor(_LeftTargetPoint->transform.localPosition.xy());
        _LeftJoint->SetEnabled(true);
    }
    if (_Rigidbody) {
        // Drag settles the swinging on the spring; Launch and Detach take it off again.
        _Rigidbody->SetDrag(1);
        _Rigidbody->SetAngularDrag(1);
    }
    target->Activated();
    if (_TargetPart)
        if (GameObject* part = Instantiate(_TargetPart.get(), &targetObject)) {
            part->transform.localPosition = {};
            part->SetActive(true);
        }
    attached = true;
    // A press held through the flight aims from here.
    if (isDragging) {
        // With the old origins, Update would pull the frog back towards the place where the press
        // began.
        transformDragPoint = transform().position();
        dragStartPoint = TouchWorld();
    }
    if (_SegmentManager && _SegmentManager->IsLastTarget(_Target)) {
        Shown(_Victory, true);
        Shown(_Victory2, true);
        started = false;
        CompleteLevel();
    }
}

// Boundaries are told apart by object name. "UnderCamera" loses the level, while "Reset" restarts
// straight away without the lose canvas.
void SlingController::OnTriggerEnter2D(Collider2D& other) {
    GameObject* go = other.gameObject();
    if (!go->CompareTag("Boundary") || (_SegmentManager && _SegmentManager->resetting)) return;
    if (go->name == "UnderCamera") {
        Die(false);
    } else if (go->name == "Reset" && !dead) {
        dead = true;
        ResetSlingController();
    }
}

void SlingController::OnCollisionEnter2D(const Collision2D& collision) {
    SpawnCopy(_TargetPart, collision.point);
    // Starts the time limit that Update counts while the frog is unattached.
    hasCollidedSinceUnattached = true;
    PlayClip(2, 0.8f);
    if (Random::value() < 0.2f) PlayClip(3, 0.5f);
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Obstacle")) return;
    if (other->name == "Bee") {
        if (auto* bee = other->GetComponent<SlingBee>()) {
            // The bee's parts are taken out of it so they outlive the Destroy below; each gets a
            // body of its own, is knocked away from the contact and disappears after 4 seconds.
            for (const Ref<GameObject>& part : {bee->_ActualBee, bee->_Honey}) {
                if (!part) continue;
                if (auto* move = part->GetComponent<::TweenMove>()) {
                    // Stopped now: the part leaves its parent below, and a bob still running to
                    // the end of the frame would carry it off in the wrong space.
                    move->tween.Kill(false);
                    Destroy(move);
                }
                part->SetParent(nullptr);
                auto* body = part->AddComponent<Rigidbody2D>();
                body->AddForceAtPosition(-collision.normal * 200, collision.point);
                Destroy(part.get(), 4);
            }
        }
        Destroy(other);
        if (GameObject* splat = SpawnCopy(_SplatParticle, collision.point))
            splat->transform.localEulerZ = -90;
        if (_Splat) {
            _Splat->transform.localEulerZ = Random::Range(0.0f, 360.0f);
            _Splat->SetActive(true);
        }
        // Both names are set by the builders in SlingPieces, where the slammer's jaws are called
        // "Saw" too. Renaming an object there changes what kills the frog.
        Die(false);
    } else if (other->name == "Saw") {
        Die(true);
    }
}

// With `explode` the frog vanishes at once behind a particle; without it, it stays visible and
// stopped until the delayed call hides it.
void SlingController::Die(bool explode) {
    // After the win nothing can lose the level any more.
    if (dead || won_) return;
    SetTriggersShown(false);
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::Lose);
    dead = true;
    if (_LineRenderer) {
        _LineRenderer->positions.clear();
        _LineRenderer->SetEnabled(false);
    }
    if (_Camera) _Camera->SetEnabled(false);
    Detach();
    if (explode) {
        if (auto holder = Games::Sling::ObjectHolder::Instance())
            SpawnCopy(holder->_FrogDeathParticle, transform().position().xy());
        gameObject()->SetActive(false);
    } else {
        // A release just before the death may have left a launch waiting for FixedUpdate.
        jump = false;
        if (_Rigidbody) _Rigidbody->SetVelocity({});
        if (_PhysicalCollider) _PhysicalCollider->SetEnabled(false);
    }
    loseDelay_.Kill();
    loseDelay_ = DOVirtual::DelayedCall(
                     0.5f,
                     [self = Ref<SlingController>(this)] {
                         // Restore may have revived the frog in the meantime.
                         if (!self || !self->dead) return;
                         Shown(self->_LoseCanvas, true);
                         self->gameObject()->SetActive(false);
                     },
                     true)
                     .SetTarget(this);
}

// Lets go without an impulse and, unlike Launch, without calling Deactivated on the target.
void SlingController::Detach() {
    attached = false;
    ShowStretchedArms(false);
    if (_LeftJoint) _LeftJoint->SetEnabled(false);
    if (_Rigidbody) {
        _Rigidbody->SetDrag(0);
        _Rigidbody->SetAngularDrag(0);
    }
    _Target.Reset();
}

// The level is read before Increment, so the reward and the popup belong to the level just
// finished. Clover follows the gold up to 30: 20 gold gives 20, 45 gold gives 30. Saving comes
// after all three changes.
void SlingController::CompleteLevel() {
    won_ = true;
    SetTriggersShown(false);
    Time::SetTimeScale(1);
    if (_SegmentManager) _SegmentManager->SetCompleted();
    if (auto music = MusicController::Instance()) music->PlaySoundEffect(Enums::SoundEffects::WinYay);
    const int level = GameLevelController::GetLevel(kGame);
    const int gold = Config::MainGameSettings::GetCoinsPerLevel(level);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::GOLD_NOTES, gold, true);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER, std::min(gold, 30), true);
    GameLevelController::Increment(kGame);
    App::SaveAllData(true, false);
    Ref<GameObject> canvas = _CompleteCanvas;
    UserFunctions::UserCompletedGame(
        kGame,
        [canvas, level] {
            DOVirtual::DelayedCall(
                1,
                [canvas, level] {
                    if (!canvas) return;
                    WordConnect::LevelCompletePopup::Open(canvas.get(), level, kGame);
                },
                true)
                .SetTarget(canvas);
        },
        Ref<Object>(this));
}

// Expects nothing about the state it finds: the frog may be hidden, frozen or in the middle of a
// drag. The object is activated only after its flags, body and position are set.
void SlingController::Restore(bool continuing) {
    Time::SetTimeScale(1.5f);
    Detach();
    hasCollidedSinceUnattached = dead = jump = attached = false;
    won_ = false;
    started = true;
    timeUnattached = 0;
    // Otherwise a pending loss could open the lose canvas over the new attempt.
    loseDelay_.Kill();
    if (_PhysicalCollider) _PhysicalCollider->SetEnabled(true);
    if (_LineRenderer) {
        _LineRenderer->positions.clear();
        _LineRenderer->SetEnabled(true);
    }
    Shown(_Victory, false);
    Shown(_Victory2, false);
    for (auto* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(true);
    if (_Rigidbody) {
        _Rigidbody->SetVelocity({});
        _Rigidbody->SetAngularVelocity(0);
    }
    Vec3 at = initialPosition;
    // Continuing before any flower was caught falls back to the start position.
    if (continuing && _BestTarget) at = _BestTarget->transform.position();
    at.z = 0;
    transform().SetPosition(at);
    transform().localScale = {2, 2, transform().localScale.z};
    if (_Sprite) {
        spriteScale_.Kill();
        _Sprite->transform.localScale = {1, 1, 1};
    }
    Shown(fingerTarget, false);
    isDragging = false;
    showReenable = false;
    Shown(_Splat, false);
    if (_Camera) continuing ? _Camera->Snap() : _Camera->Reset();
    gameObject()->SetActive(true);
    SetTriggersShown(true);
}

void SlingController::ResetSlingController() {
    // The flowers of the old level are gone; the best one is looked for again in the new one.
    _BestTarget.Reset();
    Restore(false);
}

void SlingController::Continue() {
    Restore(true);
}

}  // namespace Nilo::BonusGame::Sling
