#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Vesko {

// A full-screen panel of the word games that comes and goes with a fade or a sideways swipe.
// The scene may carry screens; nothing in the games opens or closes them yet.
class Screen : public engine::Component {
public:
    enum class TransitionType { Fade = 0, Swipe = 1 };
    enum class TransitionStyle { Linear, EaseIn, EaseOut, Custom };

    struct Transition {
        bool animate = false;
        TransitionType type = TransitionType::Fade;
        float duration = 0.35f;
        TransitionStyle style = TransitionStyle::Linear;
        engine::AnimationCurve curve;  // for Custom
        // Raised once the transition has started.
        engine::UiEvent<> onTransitionStarted;
    };

    std::string id;
    Transition showTransition;
    Transition hideTransition;

    // back: the screen is reached by going back (a swipe then runs the other way); immediate: the
    // animation takes no time.
    virtual void Show(bool back, bool immediate);
    virtual void Hide(bool back, bool immediate);

    bool IsVisible() const;

protected:
    virtual void OnShowing() {}
    virtual void OnHiding() {}

private:
    void Run(Transition& transition, bool show, bool back, bool immediate);
    void SetVisible(bool visible);
    engine::CanvasGroup& Group();

    engine::TweenHandle tween_;
};

// The games' menu screen.
class MainScreen : public Screen {
public:
    void Show(bool back, bool immediate) override { Screen::Show(back, immediate); }
    void Hide(bool back, bool immediate) override { Screen::Hide(back, immediate); }
};

// A game's own screen, with the prices of its two helps.
class GameScreen : public Screen {
public:
    engine::Ref<engine::Text> firstCostText;
    engine::Ref<engine::Text> secondCostText;

    void Initialize();
};

// A list entry that tells its owner which entry was tapped, with the entry's data.
class ClickableListItem : public engine::Component {
public:
    int Index = 0;
    std::any Data;
    std::function<void(int, const std::any&)> OnListItemClicked;

protected:
    void Start() override;

private:
    void Clicked();
};

// A letter offered as a list entry.
class HighlightLetterButton : public ClickableListItem {
public:
    engine::Ref<engine::Text> letterText;

    void Setup(char letter);
};

}  // namespace Vesko
