/*
 * Moves two jaws through an endlessly looping sequence that Start builds from the rest positions
 * recorded in Awake.
 */
#include "actiongames/sling/Slammer.h"

#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"

namespace Nilo {

using namespace engine;

void Slammer::Awake() {
    if (leftSprite) initialLeftPositionX = leftSprite->transform.localPosition.x;
    if (rightSprite) initialRightPositionX = rightSprite->transform.localPosition.x;
    if (_Effect) _Effect->transform.localPosition = {X, 0, 0};
}

void Slammer::Start() {
    if (!leftSprite || !rightSprite) return;
    leftSprite->transform.localPosition.x = initialLeftPositionX;
    rightSprite->transform.localPosition.x = initialRightPositionX;
    Transform& left = leftSprite->transform;
    Transform& right = rightSprite->transform;
    Ref<GameObject> effect = _Effect;
    // With the default delays a round runs like this: apart by 2 each until 0.5 s, together at X
    // until 1 s, a hold until 1.5 s, back at rest at 2 s, then 3 s of waiting. Ending at the
    // recorded positions lets the next loop start where this one did.
    mySequence = Tween::Sequence()
                     .Append(DOLocalMoveX(left, -2, 0.5f).SetRelative().SetEase(Ease::OutBounce))
                     .Join(DOLocalMoveX(right, 2, 0.5f).SetRelative().SetEase(Ease::OutBounce))
                     .Append(DOLocalMoveX(left, X, 0.5f).SetEase(Ease::OutBounce))
                     .Join(DOLocalMoveX(right, X, 0.5f).SetEase(Ease::OutBounce))
                     .InsertCallback(0.7f,
                                     [effect] {
                                         // OutBounce first reaches its end value about 36% of the
                                         // way through, here at 0.5 + 0.18 = 0.68 s, so the
                                         // callback at 0.7 s comes just after the first contact.
                                         if (effect) effect->SetActive(true);
                                     })
                     .AppendInterval(returnDelay)
                     .Append(DOLocalMoveX(left, initialLeftPositionX, 0.5f).SetEase(Ease::OutExpo))
                     .Join(DOLocalMoveX(right, initialRightPositionX, 0.5f).SetEase(Ease::OutExpo))
                     .AppendInterval(repeatDelay);
    mySequence.SetDelay(startDelay);
    mySequence.SetLoops(-1);
    mySequence.SetTarget(gameObject());
}

void Slammer::OnDisable() {
    mySequence.Kill();
}

}  // namespace Nilo
