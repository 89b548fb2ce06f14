/*
 * Shows and hides full-screen panels through one shared path, Run, and holds the small widgets
 * that go with them. Show and Hide start the transition and then call their hook, so OnShowing and
 * OnHiding do not wait for the animation. Visibility is kept in a CanvasGroup as alpha,
 * interaction and raycasts; the object itself stays active. List items report a tap through a
 * callback that the owner must set.
 */
#include "wordgames/Screens.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"

namespace Vesko {

using namespace engine;

CanvasGroup& Screen::Group() {
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    return group ? *group : *gameObject()->AddComponent<CanvasGroup>();
}

void Screen::SetVisible(bool visible) {
    CanvasGroup& group = Group();
    group.SetAlpha(visible ? 1 : 0);
    group.SetInteractable(visible);
    group.SetBlocksRaycasts(visible);
}

bool Screen::IsVisible() const {
    auto* group = gameObject()->GetComponent<CanvasGroup>();
    // Without a CanvasGroup nothing here has hidden the panel yet, so it counts as visible.
    return !group || group->alpha() > 0;
}

void Screen::Show(bool back, bool immediate) {
    Run(showTransition, true, back, immediate);
    OnShowing();
}

void Screen::Hide(bool back, bool immediate) {
    Run(hideTransition, false, back, immediate);
    OnHiding();
}

void Screen::Run(Transition& transition, bool show, bool back, bool immediate) {
    // A running transition is dropped first, so a Show during a Hide is not undone when the older
    // tween would have ended.
    tween_.Kill();
    if (!transition.animate) {
        SetVisible(show);
        transition.onTransitionStarted.Invoke();
        return;
    }
    // Also for hiding: the panel has to be seen while it moves or fades out.
    SetVisible(true);
    const float duration = immediate ? 0 : transition.duration;
    auto* rect = RectTransform::Of(gameObject());
    if (transition.type == TransitionType::Swipe && rect) {
        const float width = rect->rect().width;
        const Vec2 at = rect->anchoredPosition();
        // Forwards the new screen comes from the right and the old one leaves to the left.
        const float from = show ? (back ? -width : width) : 0;
        // With a width of 1080, Show runs 1080 to 0 and Hide 0 to -1080; going back, Show runs
        // -1080 to 0 and Hide 0 to 1080.
        const float to = show ? 0 : (back ? width : -width);
        rect->SetAnchoredPosition({from, at.y});
        tween_ = DOAnchorPosX(*rect, to, duration);
    } else {
        CanvasGroup& group = Group();
        group.SetAlpha(show ? 0 : 1);
        tween_ = DOFade(group, show ? 1 : 0, duration);
    }
    switch (transition.style) {
        case TransitionStyle::Linear:
            tween_.SetEase(Ease::Linear);
            break;
        case TransitionStyle::EaseIn:
            tween_.SetEase(Ease::InQuad);
            break;
        case TransitionStyle::EaseOut:
            tween_.SetEase(Ease::OutQuad);
            break;
        case TransitionStyle::Custom:
            tween_.SetEase(transition.curve);
            break;
    }
    tween_.SetTarget(gameObject());
    if (!show) {
        const Ref<Screen> me(this);
        tween_.OnComplete([me] {
            if (me) me->SetVisible(false);
        });
    }
    // Completed only after OnComplete is attached, so an immediate Hide still ends invisible.
    if (duration <= 0) tween_.Complete();
    transition.onTransitionStarted.Invoke();
}

void GameScreen::Initialize() {
    for (const Ref<Text>& text : {firstCostText, secondCostText})
        if (text) text->SetText("x10");
}

void ClickableListItem::Start() {
    auto* button = gameObject()->GetComponent<Button>();
    if (!button) {
        Log::Error("[ClickableListItem] " + gameObject()->name + " has no button");
        return;
    }
    const Ref<ClickableListItem> me(this);
    button->onClick.AddListener(*this, [me] {
        if (me) me->Clicked();
    });
}

void ClickableListItem::Clicked() {
    if (!OnListItemClicked) {
        Log::Error("[ClickableListItem] OnListItemClicked has not been set on object " + gameObject()->name);
        return;
    }
    OnListItemClicked(Index, Data);
}

void HighlightLetterButton::Setup(char letter) {
    // Looked up once, inactive children included, and kept; a letterText set beforehand wins.
    if (!letterText) letterText = gameObject()->GetComponentInChildren<Text>(true);
    if (letterText) letterText->SetText(std::string(1, letter));
}

}  // namespace Vesko
