/*
 * Moves the scenery of the column without help from the frog: pads that slide sideways, pads that
 * shrink and fade in turn, and a height scale that gains marks as a watched object climbs. The two
 * pads have no Update; the end of one tween leads to the next, and OnDisable kills the stored
 * handles to break that chain. The scale polls, comparing the object's height with its topmost
 * mark.
 */
#include "actiongames/lilypad/LilypadPlatforms.h"

#include <algorithm>

#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/system/Random.h"

namespace Games::Lilypad {

using namespace engine;

void PlatformMover::Start() {
    moveDistance += Random::Range(-1.0f, 1.0f);
    moveDuration += Random::Range(-0.2f, 0.2f);
    initialPosition = transform().position();
    movingRight = moveRightFirst;
    Move();
}

float PlatformMover::GoalX() const {
    float left = -18, right = 18;
    if (const Camera* camera = Camera::main()) {
        const Rect view = camera->viewRect();
        left = view.xMin();
        right = view.xMax();
    }
    const float half = transform().localScale.x / 2;
    return movingRight ? std::min(initialPosition.x + moveDistance, right - half)
                       : std::max(initialPosition.x - moveDistance, left + half);
}

void PlatformMover::Move() {
    moveTween = DOMoveX(transform(), GoalX(), moveDuration)
                    .SetEase(Ease::InOutSine)
                    .SetTarget(this)
                    .OnComplete([self = Ref<PlatformMover>(this)] {
                        // The flip must come before Move, because GoalX reads movingRight;
                        // otherwise the pad would be sent to where it already stands.
                        if (!self) return;
                        self->movingRight = !self->movingRight;
                        self->Move();
                    });
}

void PlatformMover::OnDisable() {
    moveTween.Kill();
}

void PlatformFlipper::Start() {
    Cycle();
}

void PlatformFlipper::Cycle() {
    // The current scale picks the direction: 1 goes to 0.6, and 0.6 goes back to 1.
    const float goal = transform().localScale.x < 1 ? 1.0f : 0.6f;
    t1 = DOScale(transform(), goal, 1).SetEase(Ease::InOutQuad).SetTarget(this);
    if (spriteRenderer)
        t2 = Tween::To(
                 spriteRenderer, [](SpriteRenderer& s) { return s.color.a; },
                 [](SpriteRenderer& s, const float& a) { s.color.a = a; }, goal < 1 ? 0.6f : 1.0f, 1)
                 .SetEase(Ease::InOutQuad)
                 .SetTarget(this)
                 .OnComplete([self = Ref<PlatformFlipper>(this), goal] {
                     if (!self) return;
                     // The collider changes after the one-second tween: a shrinking pad still
                     // holds, a growing one does not yet.
                     if (self->effector) self->effector->SetEnabled(goal >= 1);
                     self->t3 = DOVirtual::DelayedCall(
                                    2,
                                    [self] {
                                        if (self) self->Cycle();
                                    },
                                    true)
                                    .SetTarget(self.get());
                 });
}

void PlatformFlipper::OnDisable() {
    t1.Kill();
    t2.Kill();
    t3.Kill();
}

void Ruler::Start() {
    if (!_FirstRuler) return;
    if (auto* sprite = _FirstRuler->GetComponent<SpriteRenderer>()) markHeight_ = sprite->bounds().height;
    AddMarks(0, num);
}

void Ruler::AddMarks(int from, int to) {
    if (!_Ruler || !_FirstRuler) return;
    const Vec3 base = _FirstRuler->transform.position();
    for (int i = from; i < to; ++i) {
        GameObject* mark = _Ruler(gameObject());
        if (!mark) continue;
        y = (markHeight_ + yoffset) * i;
        mark->transform.SetPosition(base + Vec3{0, y, 0});
        mark->SetActive(true);
    }
}

void Ruler::Update() {
    if (!can || !_FirstRuler) return;
    // With a pitch of 1.1 and 8 marks the last one sits 7.7 above the first; passing it adds marks
    // 8 to 17.
    const float top = _FirstRuler->transform.position().y + (markHeight_ + yoffset) * (num - 1);
    if (can->transform.position().y <= top) return;
    AddMarks(num, num + 10);
    num += 10;
}

}  // namespace Games::Lilypad
