/*
 * Loops a hand picture through fade in, pull and fade out until a pointer press kills the sequence
 * and destroys the object. OnDestroy kills it as well, for when the object goes some other way.
 */
#include "actiongames/sling/SlingTutorial.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"

namespace Nilo {

using namespace engine;

void SlingTutorial::Start() {
    if (!spriteRenderer) return;
    spriteRenderer->color = spriteRenderer->color.WithAlpha(0);
    auto color = [](SpriteRenderer& s) { return s.color; };
    auto setColor = [](SpriteRenderer& s, const Color& c) { s.color = c; };
    Transform& hand = spriteRenderer->transform();
    // Used as a relative move, so it must be negative to go down: a height of 1.5 gives -1.5.
    const float drop = transform().position().y - 3;
    // One loop takes 0.25 + 1.5 + 0.25 = 2 seconds, and its closing callback returns the hand to
    // its start.
    mySequence = Tween::Sequence()
                     .Append(Tween::ToAlpha(spriteRenderer, color, setColor, 1, 0.25f))
                     .Append(DOLocalMoveY(hand, drop, 1.5f).SetRelative())
                     .Append(Tween::ToAlpha(spriteRenderer, color, setColor, 0, 0.25f))
                     .AppendCallback([ref = Ref<GameObject>(hand.gameObject()), start = hand.localPosition] {
                         if (ref) ref->transform.localPosition = start;
                     });
    mySequence.SetLoops(-1);
    mySequence.SetTarget(gameObject());
}

void SlingTutorial::Update() {
    if (!Input::GetPointerDown()) return;
    mySequence.Kill();
    Destroy(gameObject());
}

void SlingTutorial::OnDestroy() {
    mySequence.Kill();
}

}  // namespace Nilo
