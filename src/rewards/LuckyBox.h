#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

namespace Nilo {

// The hub's lucky-box button: fills with won games, opens the capsule machine when full.
class LuckyBox : public engine::Component {
public:
    engine::Ref<engine::Button> _Open;
    engine::Ref<engine::Text> _CountText;

    // Opens the box when it is ready, else shows the not-ready popup and changes nothing.
    void Open();
    void Refresh();

    // The count is at the cadence.
    static bool Ready();
    // The hub's button when one exists (inactive ones included), else the box is opened without it.
    static void OpenAnywhere();

    static LuckyBox* Build(engine::GameObject* parent, engine::Vec2 position);
    // The template of the popup that says the box is not full yet.
    static engine::GameObject* BuildNotReadyPopup(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
};

// The not-ready popup: Okay closes it.
class LuckyBoxNotReady : public engine::Component {
public:
    engine::Ref<engine::Button> _Okay;

protected:
    void Awake() override;
};

// A progress bar toward the next lucky box, with a gift-ready button and a play button.
class LuckyBoxGiftUI : public engine::Component {
public:
    engine::Ref<engine::Text> _NumberText;
    engine::Ref<engine::Text> _NextGiftText;
    engine::Ref<engine::Slider> _Slider;
    engine::Ref<engine::Button> _GiftReady;
    engine::Ref<engine::Button> _Play;
    engine::Ref<engine::GameObject> _FillEffect;
    engine::Ref<engine::GameObject> _ButtonToReplace;
    bool _HideGiftIfAvailable = true;
    bool _Animate = false;
    float _Delay = 0;
    bool _ShowGiftButtonAutomatically = true;

    // Run once by the gift-ready button, then cleared.
    static inline std::function<void()> callback;

    // The starting point of an animated bar: the count before the last win.
    static float StartValue(int count, int cadence);

    static LuckyBoxGiftUI* Build(engine::GameObject* parent);

    // What the gift-ready button does: the waiting callback, then the lucky box opened. A screen
    // with a lucky-box button of its own (the level-complete popup) calls it too.
    static void OpenReadyGift();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGiftReady(bool on);
    void GiftReady();
    void Play();

    engine::TweenHandle fill_;
    engine::TweenHandle flash_;
};

}  // namespace Nilo
