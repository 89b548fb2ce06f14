/*
 * Shows a new player which letters to drag over by looping a hand along one of two fixed two-leg
 * paths. Start builds the loop and subscribes to the letter wheel: a change of the selected
 * letters pauses the hand and fades it out, and a submitted word starts it again from the
 * beginning. If no wheel is found, the loop simply keeps running.
 */
#include "wordgames/wordconnect/FuteHand.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/DynamicScale.h"
#include "ui/UiBuild.h"
#include "wordgames/wordconnect/LetterWheel.h"

using namespace engine;

namespace {
// The two paths, in the hand's own anchored space, to the second and the third letter.
constexpr Vec2 kPaths[2][2] = {{{-108, -168}, {256, -168}}, {{77, 144}, {256, -155}}};
}  // namespace

void FuteHand::Start() {
    auto* wheel = FindObjectOfType<WordConnect::LetterWheel>(false);
    if (_Fade) _Fade->SetAlpha(0);
    // Another index would read outside kPaths. The hand then stays invisible, because its alpha
    // has just been set to 0.
    if (index != 0 && index != 1) return;
    auto* rect = RectTransform::Of(gameObject());
    if (!rect || !_Fade) return;
    const Vec2 start = rect->anchoredPosition();
    sequence_ = Tween::Sequence()
                    .AppendCallback([rect = Ref<RectTransform>(rect), start] {
                        // Each pass leaves the hand at the last point of its path, so the next one
                        // has to put it back first.
                        if (rect) rect->SetAnchoredPosition(start);
                    })
                    .Append(DOFade(*_Fade, 1, 0.5f))
                    .Append(DOAnchorPos(*rect, kPaths[index][0], 1).SetEase(Ease::Linear))
                    .Append(DOAnchorPos(*rect, kPaths[index][1], 1).SetEase(Ease::Linear))
                    .Append(DOFade(*_Fade, 0, 0.5f));
    sequence_.SetLoops(-1).SetTarget(gameObject());
    if (!wheel) return;
    selected_ = wheel->OnSelectedLettersUpdated.Subscribe([this](const std::string&) {
        // Further letters of the same drag find the sequence already paused, so the short fade
        // starts only once.
        if (!sequence_.IsPlaying()) return;
        sequence_.Pause();
        if (_Fade) DOFade(*_Fade, 0, 0.1f).SetTarget(gameObject());
    });
    submitted_ = wheel->OnWordSelected.Subscribe([this](const std::string&) {
        if (!sequence_.IsPlaying()) sequence_.Restart();
    });
}

// Both handlers capture a plain this, so the subscriptions must not outlive the component.
void FuteHand::OnDestroy() {
    selected_.Reset();
    submitted_.Reset();
    sequence_.Kill();
}

GameObject* FuteHand::Build(GameObject* parent, int index, Vec2 start) {
    using namespace Nilo::UiBuild;
    Image* picture = Picture(parent, "FuteHand", "ui/hand", start, {140, 140});
    picture->SetRaycastTarget(false);
    // The picture's fingertip sits at its top-left quarter.
    RectTransform::Of(picture->gameObject())->SetPivot({0.3f, 0.75f});
    auto* group = picture->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    auto* hand = picture->gameObject()->AddComponent<FuteHand>();
    hand->_Fade = group;
    // A left-handed player sees a left hand.
    picture->gameObject()->AddComponent<Nilo::DynamicScale>();
    hand->index = index;
    return picture->gameObject();
}
