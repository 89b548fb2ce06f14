/*
 * Awake draws speed and direction once for the object's life, while each enable restarts the scale
 * and fade tweens with new random timing. Awake must read the resting scale first, because
 * OnEnable sets the scale to zero.
 */
#include "ui/RandomSpin.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/system/Random.h"

using namespace engine;

void RandomSpin::Awake() {
    initScale = transform().localScale;
    speed = Random::Range(randSpeed.x, randSpeed.y);
    dir = Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
}

void RandomSpin::OnEnable() {
    float delay = Random::Range(0.0f, 1.0f);
    auto* sprite = GetComponent<SpriteRenderer>();
    if (sprite) sprite->color = Color::white();
    // Leftover scale tweens must go first, or they would write over the zero scale set next.
    DOKill(transform());
    transform().localScale = {0, 0, 0};
    DOScale(transform(), initScale * 0.5f, 0.5f).SetDelay(delay);
    // Starts as the first tween ends: with a delay of 0.3, growth to half size runs from 0.3 to
    // 0.8 seconds, and the endless throb begins at 0.8.
    DOScale(transform(), initScale, Random::Range(0.5f, 1.0f))
        .SetDelay(delay + 0.5f)
        .SetEase(Ease::InOutFlash)
        .SetLoops(-1, LoopType::Yoyo);
    if (sprite)
        Tween::ToAlpha(
            Ref<SpriteRenderer>(sprite), [](SpriteRenderer& s) { return s.color; },
            [](SpriteRenderer& s, const Color& c) { s.color = c; }, 0, 0.5f)
            .SetDelay(delay + 2.5f);
}

// Degrees per frame: it spins faster at a higher frame rate.
void RandomSpin::Update() {
    transform().localEulerZ += speed * dir;
}

void RandomSpin::OnDisable() {
    DOKill(transform());
}
