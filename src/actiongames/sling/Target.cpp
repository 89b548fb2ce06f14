/*
 * Runs a flower's cycle of use, wilting and return. Activated starts a countdown on flowers with a
 * timer, which leads through StartBlink to Timeout and, three seconds later, ComeBack; Deactivated
 * cuts this short and only rests the collider briefly. The handle timer holds first the delay and
 * then the blink, so killing it stops whichever is running.
 */
#include "actiongames/sling/Target.h"

#include "actiongames/sling/SlingController.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"

namespace Nilo::BonusGame::Sling {

using namespace engine;

namespace {

// Searches anew on each call and may find nothing, so callers check for null.
SlingController* Frog() {
    return FindObjectOfType<SlingController>(true);
}

}  // namespace

void Target::Awake() {
    // The arm target is looked for under the third child only, so the order of the flower's
    // children matters.
    if (gameObject()->childCount() > 2)
        if (auto* arm = gameObject()->GetChild(2)->Find("ArmTarget")) _ArmTarget = Ref<GameObject>(arm);
    // Keeps the petals' open positions, which ComeBack needs after Timeout has drawn them in to
    // zero.
    for (std::size_t i = 0; i < _Petals.size() && i < petalPositions.size(); ++i)
        if (_Petals[i]) petalPositions[i] = _Petals[i]->transform.localPosition.xy();
}

void Target::OnDestroy() {
    timer.Kill();
    comeBack_.Kill();
    reactivate_.Kill();
}

// Takes the parent of the first petal that still exists, which assumes that the petals share one
// parent.
GameObject* Target::PetalRing() const {
    for (auto& petal : _Petals)
        if (petal) return petal->parent();
    return nullptr;
}

TweenHandle Target::HeartColor(Color to, float seconds) {
    if (!_Center) return {};
    return Tween::To(
        _Center, [](SpriteRenderer& s) { return s.color; },
        [](SpriteRenderer& s, const Color& c) { s.color = c; }, to, seconds);
}

void Target::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<Collider2D>()) collider->SetEnabled(on);
}

// Shrinks the ring and the centre to 0.8 and back to 1, 0.4 seconds in all.
void Target::Pop() {
    auto pop = [](GameObject* part) {
        if (!part) return;
        DOScale(part->transform, 0.8f, 0.2f).SetEase(Ease::OutBack).OnComplete([ref = Ref<GameObject>(part)] {
            if (ref) DOScale(ref->transform, 1.0f, 0.2f).SetEase(Ease::OutBack);
        });
    };
    pop(PetalRing());
    pop(_Center ? _Center->gameObject() : nullptr);
}

void Target::Activated() {
    activatedCallback.Raise();
    if (_HasTimer) {
        // A repeated activation restarts the five seconds instead of leaving two countdowns
        // running.
        timer.Kill();
        timer = DOVirtual::DelayedCall(
                    5,
                    [self = Ref<Target>(this)] {
                        if (self) self->StartBlink();
                    },
                    true)
                    .SetTarget(this);
    }
    Pop();
}

void Target::StartBlink() {
    if (!_Center) {
        Timeout();
        return;
    }
    // Twelve yoyo passes of 0.35 seconds make six flashes in 4.2 seconds, so a flower times out
    // about 9.2 seconds after activation. The even count ends on the starting colour.
    timer = Tween::To(
                _Center, [](SpriteRenderer& s) { return s.color; },
                [](SpriteRenderer& s, const Color& c) { s.color = c; }, Color::white(), 0.35f)
                .SetLoops(12, LoopType::Yoyo)
                .SetEase(Ease::InOutSine)
                .OnComplete([self = Ref<Target>(this)] {
                    if (self) self->Timeout();
                });
}

void Target::Timeout() {
    // The frog is released before the flower closes and its collider goes off.
    if (auto* frog = Frog()) frog->Detach();
    for (auto& petal : _Petals)
        if (petal) DOLocalMove(petal->transform, Vec3{0, 0, 0}, 0.25f).SetEase(Ease::InBack);
    SetColliderOn(false);
    if (auto* frog = Frog(); frog && frog->_PetalDestroy) {
        if (GameObject* burst = Instantiate(frog->_PetalDestroy, gameObject())) {
            burst->transform.localPosition = {};
            burst->SetActive(true);
        }
    }
    if (_Center) DOScale(_Center->transform(), 0.7f, 0.2f);
    HeartColor(kGrey, 0.35f);
    timer.Kill();
    comeBack_ = DOVirtual::DelayedCall(
                    3,
                    [self = Ref<Target>(this)] {
                        if (self) self->ComeBack();
                    },
                    true)
                    .SetTarget(this);
}

void Target::ComeBack() {
    SetColliderOn(true);
    if (_Center) DOScale(_Center->transform(), 1.0f, 0.2f);
    HeartColor(kOrange, 0.35f);
    for (std::size_t i = 0; i < _Petals.size() && i < petalPositions.size(); ++i)
        if (_Petals[i])
            DOLocalMove(_Petals[i]->transform, Vec3(petalPositions[i]), 0.25f).SetEase(Ease::OutBack);
}

void Target::Deactivated() {
    if (auto* frog = Frog()) frog->Detach();
    SetColliderOn(false);
    // Stops a pending countdown or blink, so a flower already left does not time out.
    timer.Kill();
    reactivate_.Kill();
    reactivate_ = DOVirtual::DelayedCall(
                      0.2f,
                      [self = Ref<Target>(this)] {
                          if (self) self->Reactivated();
                      },
                      true)
                      .SetTarget(this);
}

void Target::Reactivated() {
    SetColliderOn(true);
    if (_Center) DOScale(_Center->transform(), 1.0f, 0.2f);
    // A blink cut off midway can leave the centre partly white, so the colour is restored here.
    HeartColor(kOrange, 0.35f);
}

}  // namespace Nilo::BonusGame::Sling
