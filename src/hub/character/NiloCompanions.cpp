/*
 * Animates three small extras of the figure by tweening their transforms. The blink repeats on a
 * timer that lives from enable to disable, and the wave is one looping sequence started in Awake.
 * The speech bubble hides itself in Awake and is reached through its shared instance; opening it
 * queues both its growth and its later shrinking.
 */
#include "hub/character/NiloCompanions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Sequence.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

// ---- blink ----

void NiloBlink::Awake() {
    initScale = transform().localScale;
}

void NiloBlink::OnEnable() {
    // Disabling can cut a blink short and leave the eyes squashed, so each enable starts from the
    // original scale.
    transform().localScale = initScale;
    if (invoking) return;
    invoking = true;
    repeat_ = DOVirtual::RepeatingCall(1, _BlinkTime, [this] { Blink(); }).SetTarget(Ref<NiloBlink>(this));
}

void NiloBlink::Blink() {
    Transform& eyes = transform();
    Vec3 to = eyes.localScale;
    switch (_EyeScale) {
        case Scale::X:
            to.x = _BlinkScale;
            break;
        case Scale::Y:
            to.y = _BlinkScale;
            break;
        case Scale::Z:
            return;
    }
    // The loop count should be even so that the eyes end open: with 4 loops y goes 1, 0.2, 1, 0.2,
    // 1, taking 4 x 0.25 = 1 s. A new blink must not begin before that, since it takes the current
    // scale as its start.
    DOScale(eyes, to, _BlinkDuration).SetEase(Ease::InOutSine).SetLoops(_BlinkLoops, LoopType::Yoyo);
}

void NiloBlink::Stop() {
    repeat_.Kill();
    if (gameObject()) DOKill(transform());
    invoking = false;
}

void NiloBlink::OnDisable() {
    Stop();
}

void NiloBlink::OnDestroy() {
    Stop();
}

// ---- speech bubble ----

void NiloSpeech::Awake() {
    inst = this;
    gameObject()->SetActive(false);
}

void NiloSpeech::OnDestroy() {
    // Only the registered bubble clears the instance, so destroying an older one leaves its
    // successor in place.
    if (inst.get() == this) inst = nullptr;
}

// The delay counts from the opening, not from the end of the growth: with a delay of 4 the bubble
// is full at 1.5 s and shrinks from 4 to 5.5 s. It then stays active at zero width. Tweens of an
// earlier call are killed first, or its pending shrink would close the new line.
void NiloSpeech::Open(const std::string& text, Vec3 position, float delay, float side) {
    Transform& bubble = transform();
    DOKill(bubble);
    bubble.localScale = {0, 1, 1};
    bubble.SetPosition(position);
    gameObject()->SetActive(true);
    DOScale(bubble, Vec3{side, 1, 1}, GrowSeconds).SetEase(Ease::OutBack);
    if (_Text) _Text->SetText(text);
    // The bubble's content faces back when the bubble is mirrored.
    if (gameObject()->childCount() > 0) gameObject()->GetChild(0)->transform.localScale = {side, 1, 1};
    DOScale(bubble, Vec3{0, 1, 1}, GrowSeconds).SetDelay(delay);
}

NiloSpeech* NiloSpeech::Build(GameObject* parent) {
    using namespace UiBuild;
    BuildScope scope;
    Image* bubble = Picture(parent, "NiloSpeech", "ui/speech_bubble", {}, {420, 112});
    bubble->SetRaycastTarget(false);
    RectTransform::Of(bubble->gameObject())->SetPivot({0.05f, 0});
    // The label has to stay the first child, because Open mirrors child 0 to keep the text
    // readable.
    Text* line = Label(bubble->gameObject(), "Text", "", 26, {10, 0}, {360, 84});
    line->SetColor(Color::FromBytes(74, 53, 72));
    line->SetWrapping(true);
    auto* speech = bubble->gameObject()->AddComponent<NiloSpeech>();
    speech->_Text = line;
    return speech;
}

// ---- wave ----

void NiloWave::Awake() {
    Transform& hand = transform();
    // A pass takes 2 s, and the yoyo plays every second pass backwards.
    Tween::Sequence()
        .Append(DOLocalMove(hand, From, StepSeconds).SetEase(Ease::InOutSine))
        .Append(DOLocalMove(hand, To, StepSeconds).SetEase(Ease::InOutSine))
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace Nilo
