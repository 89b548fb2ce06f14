/*
 * Shows the word being formed and plays one ending for each verdict, using UIAnimation for the
 * motion. A correct word rises and fades, an extra word flies to a target, a wrong one shakes
 * before fading, and one already found just fades. The flying text is a copy, so the label itself
 * can be reused at once. The endings leave the alphas, and at times the position, changed;
 * SetSelectedLetters stops what is running and puts them back.
 */
#include "wordgames/wordconnect/SelectedLetters.h"

#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/UIAnimation.h"

namespace WordConnect {

using namespace engine;

namespace {
constexpr Color kExtraWordColor = Color::FromBytes(89, 27, 27);
constexpr float kFlySeconds = 0.5f;
constexpr float kRise = 100;

// UIAnimation may hand back a component that was used before, so style and delay are set each
// time. Play comes last because it applies the start value with that style.
void Run(UIAnimation* animation, UIAnimation::Style style) {
    animation->style = style;
    animation->startDelay = 0;
    animation->Play();
}
}  // namespace

void SelectedLetters::StopEverything() {
    // The shake routine goes first, as it would otherwise start new animations on the container.
    StopAllRoutines();
    if (container) UIAnimation::DestroyAllAnimations(*container);
    if (backgroundImage) UIAnimation::DestroyAllAnimations(*backgroundImage->gameObject());
    if (selectedLettersText) UIAnimation::DestroyAllAnimations(*selectedLettersText->gameObject());
}

void SelectedLetters::SetSelectedLetters(const std::string& letters, Color colour) {
    StopEverything();
    if (container) {
        container->SetActive(true);
        // Undoes FadeOutContainer, which may have left the group partly or wholly transparent.
        if (auto* group = container->GetComponent<CanvasGroup>()) group->SetAlpha(1);
        if (auto* rect = RectTransform::Of(container.get()))
            rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    }
    if (selectedLettersText) {
        selectedLettersText->SetAlpha(1);
        selectedLettersText->SetText(letters);
    }
    if (backgroundImage) backgroundImage->SetColor(colour);
}

void SelectedLetters::SetSelectedWord(const std::string& word, Color colour) {
    if (selectedLettersText) selectedLettersText->SetText(word);
    if (container) container->SetActive(true);
    StopEverything();
    if (selectedLettersText) selectedLettersText->SetAlpha(1);
    // Full opacity is forced here, whatever alpha the caller's colour carries.
    if (backgroundImage) backgroundImage->SetColor(colour.WithAlpha(1));
}

void SelectedLetters::Clear() {
    if (selectedLettersText) selectedLettersText->SetText("");
    if (container) container->SetActive(false);
}

void SelectedLetters::FadeOutBackground() {
    if (backgroundImage)
        Run(UIAnimation::Alpha(*backgroundImage->gameObject(), 0, FadeAnimDuration),
            UIAnimation::Style::Linear);
}

// The copy is taken before the label's alpha goes to 0, so it starts out visible while the
// original disappears in its place. Returns null when there is no label.
GameObject* SelectedLetters::CopyText() {
    if (!selectedLettersText) return nullptr;
    GameObject* source = selectedLettersText->gameObject();
    GameObject* copy = Instantiate(source, source->parent());
    copy->name = "flying_word";
    selectedLettersText->SetAlpha(0);
    return copy;
}

void SelectedLetters::FadeUpText() {
    GameObject* copy = CopyText();
    if (!copy) return;
    // The copy lives beside the label: a new selection may stop the label, not the copy.
    copy->SetParent(gameObject(), true);
    auto* rect = RectTransform::Of(copy);
    Run(UIAnimation::Alpha(*copy, 0, FadeAnimDuration), UIAnimation::Style::EaseOut);
    // Read after the change of parent, so start and end are in the same frame of reference: a copy
    // at y 2 rises to 102.
    Run(UIAnimation::PositionY(*copy, rect->anchoredPosition().y + kRise, FadeAnimDuration),
        UIAnimation::Style::EaseOut);
    // 0.05 seconds longer than the fade, so the copy is already invisible when it goes.
    Destroy(copy, FadeAnimDuration + 0.05);
}

void SelectedLetters::FadeTextTo(RectTransform& target) {
    GameObject* copy = CopyText();
    if (!copy) return;
    copy->GetComponent<Text>()->SetColor(kExtraWordColor);
    copy->SetParent(target.gameObject(), true);
    auto* rect = RectTransform::Of(copy);
    // With anchors and pivot in the middle, position (0, 0) puts the copy on the target's centre,
    // which is where both animations end.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    Run(UIAnimation::PositionX(*copy, 0, kFlySeconds), UIAnimation::Style::Linear);
    // Even x and slow-starting y bend the path: at half time x has covered half its way and y only
    // an eighth.
    Run(UIAnimation::PositionY(*copy, 0, kFlySeconds), UIAnimation::Style::EaseIn);
    Destroy(copy, kFlySeconds);
    DelayedLanding(Ref<RectTransform>(&target));
}

void SelectedLetters::DelayedLanding(Ref<RectTransform> target) {
    // The counter bounces when the word lands; the counter's own object times it.
    if (!target) return;
    if (auto* counter = target->gameObject()->GetComponent<ExtraWords>()) counter->ShakeYAfter(kFlySeconds);
}

void SelectedLetters::FadeOutContainer() {
    // Works on the canvas group, so background and text fade together. The container stays active
    // until Clear.
    if (container) Run(UIAnimation::Alpha(*container, 0, FadeAnimDuration), UIAnimation::Style::Linear);
}

Routine SelectedLetters::Shake() {
    GameObject* target = container.get();
    if (!target) co_return;
    // Each leg starts at the current x, so the moves join up. Five legs of 0.1 seconds make half a
    // second before the fade begins.
    for (float x : {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0.0f}) {
        Run(UIAnimation::PositionX(*target, x, ShakeAnimDuration), UIAnimation::Style::Linear);
        // Twice the length of a leg, which leaves the animation time to finish before the next one
        // starts.
        co_await WaitSeconds(ShakeAnimDuration * 2);
    }
    FadeOutContainer();
}

void SelectedLetters::SetCorrect() {
    FadeOutBackground();
    FadeUpText();
}

void SelectedLetters::SetExtraWord(RectTransform& target) {
    FadeOutBackground();
    FadeTextTo(target);
}

void SelectedLetters::SetWrong() {
    StartRoutine(Shake());
}

void SelectedLetters::SetAlreadyFound() {
    FadeOutContainer();
}

SelectedLetters* SelectedLetters::Build(GameObject* parent, Vec2 position) {
    using namespace Nilo::UiBuild;
    GameObject* root = Nilo::UiBuild::Rect(parent, "SelectedLetters", position, {520, 110})->gameObject();
    GameObject* box = Fill(root, "Container")->gameObject();
    // SetSelectedLetters and the container fade look for this group. It and the background are
    // kept out of raycasts, so the label does not catch touches.
    box->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Image* background = Picture(box, "Background", "wordgames/word_label", {}, {520, 110});
    background->SetRaycastTarget(false);
    Text* text = Label(box, "Text", "", 72, {0, 2}, {500, 100});
    text->SetBold(true);
    // The component sits on the root and not on the box, so copies parented to it stay visible
    // when the box is hidden or faded.
    auto* label = root->AddComponent<SelectedLetters>();
    label->container = box;
    label->backgroundImage = background;
    label->selectedLettersText = text;
    box->SetActive(false);
    return label;
}

}  // namespace WordConnect
