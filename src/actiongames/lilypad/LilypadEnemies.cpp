/*
 * Drives what the frog meets on its climb: a pacing ladybug, a goose that flies straight at where
 * the frog was, events raised by vertical distance, and the barrel's shooting animation. A stomp
 * runs from the topper's collision or trigger callback through Stomp to the owner's Die. Both
 * callbacks may report the same landing, so flags let the stomp and the ladybug's death happen
 * once.
 */
#include "actiongames/lilypad/LilypadEnemies.h"

#include <cmath>

#include "actiongames/lilypad/Player.h"
#include "platform/engine/Time.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/physics/Rigidbody2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace Games::Lilypad {

using namespace engine;

namespace {

// Axis 0 is x and any other value is y. Animating them separately lets the barrel narrow and
// stretch at once.
TweenHandle ScaleAxis(GameObject& go, int axis, float to, float seconds) {
    Ref<GameObject> ref(&go);
    return Tween::To(
               ref,
               [axis](GameObject& g) {
                   return axis == 0 ? g.transform.localScale.x : g.transform.localScale.y;
               },
               [axis](GameObject& g, const float& v) {
                   (axis == 0 ? g.transform.localScale.x : g.transform.localScale.y) = v;
               },
               to, seconds)
        .SetTarget(go.transform);
}

}  // namespace

void LadybugController::Start() {
    startPosition = transform().localPosition;
    // Taking the start's height keeps the walk level, whatever y was set for the end.
    endPosition.y = startPosition.y;
    Face(endPosition);
    Walk(true);
}

void LadybugController::Face(const Vec3& to) {
    if (spriteRenderer) spriteRenderer->flipX = to.x > transform().localPosition.x;
}

// Each finished leg turns the sprite and starts the opposite one, so the walk goes on until died_
// stops the chain.
void LadybugController::Walk(bool out) {
    if (died_) return;
    const Vec3 to = out ? endPosition : startPosition;
    movementTween = DOLocalMove(transform(), to, duration)
                        .SetEase(Ease::Linear)
                        .SetTarget(this)
                        .OnComplete([self = Ref<LadybugController>(this), out] {
                            if (!self) return;
                            self->Face(out ? self->startPosition : self->endPosition);
                            self->Walk(!out);
                        });
}

void LadybugController::OnDisable() {
    movementTween.Kill();
}

void LadybugController::Die() {
    // A stomp counts once, however it was told.
    if (died_) return;
    died_ = true;
    movementTween.Kill();
    // The colliders go off before the body is added, so the upturned ladybug drops through the
    // platforms instead of landing on them.
    for (auto* c : gameObject()->GetComponents<Collider2D>()) c->SetEnabled(false);
    if (spriteRenderer) spriteRenderer->flipY = true;
    auto* body = gameObject()->AddComponent<Rigidbody2D>();
    body->SetGravityScale(10);
    Destroy(gameObject(), 5);
}

void LilypadSinglePlatform::Die() {
    LilypadEnemyParent::Die();
    Destroy(gameObject());
}

void LilypadEnemyTopper::OnCollisionEnter2D(const Collision2D& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Player")) return;
    // The frog comes down on it: the touch points down into the topper, and the frog moves down
    // against it (its velocity relative to the topper is the negated relative velocity).
    const float frogDown = -collision.relativeVelocity.y;
    // The normal limit leaves out touches from the side. A relative velocity of 6 upwards gives
    // frogDown -6 and counts; a frog moving up against the topper does not.
    if (collision.normal.y < -0.5f && frogDown < 0) Stomp();
}

void LilypadEnemyTopper::OnTriggerEnter2D(Collider2D& other) {
    if (!other.gameObject()->CompareTag("Player")) return;
    auto* frog = other.gameObject()->GetComponent<Player>();
    // A trigger supplies no contact normal, so the frog's own falling state decides whether this
    // is a stomp.
    if (frog && frog->IsFalling()) Stomp();
}

void LilypadEnemyTopper::Stomp() {
    if (stomped_) return;
    stomped_ = true;
    if (parent) {
        if (_DestroyEffect)
            if (GameObject* puff = Instantiate(_DestroyEffect.get())) {
                puff->transform.SetPosition(transform().position());
                puff->SetActive(true);
                Destroy(puff, 5);
            }
        parent->Die();
        return;
    }
    // With no parent assigned, the nearest owner is sought from this object upwards. Without one,
    // nothing dies, though stomped_ stays set.
    LilypadEnemyParent* owner = nullptr;
    for (GameObject* go = gameObject(); go && !owner; go = go->parent())
        owner = go->GetComponent<LilypadEnemyParent>();
    if (!owner) return;
    for (auto* c : gameObject()->GetComponents<Collider2D>()) Destroy(c);
    owner->Die();
    Destroy(gameObject(), 0.1);
}

void GooseMovement::OnEnable() {
    GameObject* found = GameObject::FindWithTag("Player");
    if (!found) {
        Log::Error(kNoPlayer);
        return;
    }
    player = Ref<GameObject>(found);
    float left = -18, bottom = -10, top = 10;
    if (const Camera* camera = Camera::main()) {
        const Rect view = camera->viewRect();
        left = view.xMin();
        bottom = view.yMin();
        top = view.yMax();
    }
    // Starts 8 units beyond the left edge. The height comes from the generator that LevelSpawner
    // seeds, so enabling a goose during a build also moves that sequence on.
    const Vec3 at{left - 8, Random::Range(bottom, top), 0};
    transform().SetPosition(at);
    const Vec2 d = (found->transform.position() - at).xy().normalized();
    // Aimed once, on enabling: later moves of the player do not bend the flight. A direction of
    // (1, 1) turns the sprite by 45 degrees.
    directionToPlayer = {d.x, d.y, 0};
    transform().localEulerZ = std::atan2(d.y, d.x) * math::kRad2Deg;
}

void GooseMovement::Update() {
    if (!activated) return;
    Vec3 p = transform().position();
    p = p + directionToPlayer * (speed * Time::deltaTime());
    transform().SetPosition(p);
}

void ProximityActivator::Awake() {
    if (!playerTransform)
        if (GameObject* found = GameObject::FindWithTag("Player")) playerTransform = Ref<GameObject>(found);
}

// The flag turns a distance into crossings, so each event is raised once per entry or exit, not
// every frame. Only height counts, and a distance equal to the limit is inside.
void ProximityActivator::Update() {
    if (!playerTransform) return;
    const float d = std::fabs(playerTransform->transform.position().y - transform().position().y);
    if (d <= activationDistance && !isWithinProximity) {
        isWithinProximity = true;
        onEnterProximity.Raise();
    } else if (d > activationDistance && isWithinProximity) {
        isWithinProximity = false;
        onExitProximity.Raise();
    }
}

void BarrelAnimation::AnimateBarrelAndShoot(std::function<void()> callback) {
    const float d = animationDuration;
    GameObject& go = *gameObject();
    Sequence s = Tween::Sequence();
    // Four yoyo legs of a quarter each fill the duration and end at the original scale, in step
    // with the spin joined below. With a duration of 1, the growth then lasts until 1.5, the
    // callback fires, and the barrel settles by 2.
    s.Append(ScaleAxis(go, 0, 0.8f, d / 4).SetLoops(4, LoopType::Yoyo).SetEase(Ease::InOutSine));
    s.Join(ScaleAxis(go, 1, 1.2f, d / 4).SetLoops(4, LoopType::Yoyo).SetEase(Ease::InOutSine));
    s.Join(DOLocalRotate(transform(), transform().localEulerZ + rotationAmount, d, RotateMode::FastBeyond360)
               .SetEase(Ease::InOutSine));
    s.Append(DOScale(transform(), finalScaleUpSize, d / 2).SetEase(Ease::OutBack));
    s.AppendCallback(std::move(callback));
    s.Append(DOScale(transform(), postShootScale, d / 2).SetEase(Ease::OutBack));
    s.SetTarget(this);
}

}  // namespace Games::Lilypad
