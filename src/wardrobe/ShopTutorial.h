#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace Nilo {

// What the two shop tutorials share: a shade over the screen with Nilo, her words and an arrow that
// points at one thing at a time. The thing pointed at is lifted above the shade by a canvas of its
// own. Whatever the overlay lifted, disabled or hooked is given back when it goes, done or not.
class ShopTutorial : public engine::Component {
public:
    static constexpr int OverlayOrder = 90;  // over the screens and their popups
    static constexpr int LiftedOrder = 100;  // over the overlay
    static constexpr float HintDelay = 4;    // seconds before the tap hint shows

    engine::Ref<engine::GameObject> _Arrow;  // its first child is Nilo's picture
    engine::Ref<engine::GameObject> _Tutorial;
    engine::Ref<engine::Text> _Text;
    engine::Ref<engine::GameObject> _Tap;

    engine::Ref<engine::GameObject> _Nilo;
    engine::TweenHandle arrowTween, tap;
    int index = 0;

    // The overlay's objects under `parent` (a full-screen root, built active) with T on the root and
    // the shared references set; the caller sets the screen's own.
    template <class T>
    static T* Build(engine::GameObject* parent, std::string name) {
        engine::GameObject* root = BuildOverlay(parent, std::move(name));
        auto* tutorial = root->AddComponent<T>();
        tutorial->Wire(*root);
        return tutorial;
    }

    // The analytics event of a step.
    static void LogStep(std::string_view step);

protected:
    void OnDestroy() override;

    // Takes Nilo's picture off the arrow; call at the start.
    void TakeNilo();
    // The arrow shown beside `target`, `offset` from its middle (in the overlay's units) and turned
    // `angle` degrees, nudging `nudge` along its x and back for as long as it points.
    void PointAt(engine::GameObject& target, engine::Vec2 offset, float angle, float nudge);
    void HideArrow();
    // Nilo's picture `offset` from the arrow, or from the middle of the screen when the arrow is
    // hidden.
    void ShowNilo(engine::Vec2 offset);
    void HideNilo();
    void Say(std::string_view key);
    // The tap hint shows after a while unless the player tapped first.
    void HintLater();
    void HideHint();
    // A call after `seconds` of unscaled time that dies with the overlay.
    engine::TweenHandle After(float seconds, std::function<void()> call);

    // `target` above the overlay until Drop.
    engine::Ref<engine::Canvas> Lift(engine::GameObject& target, int order = LiftedOrder);
    void Drop(engine::Ref<engine::Canvas>& lifted);
    // `call` on the button's click until Unhook.
    struct Hook {
        engine::Ref<engine::Button> button;
        engine::UiEvent<>::ListenerId id = 0;
    };
    Hook Listen(engine::Button& button, std::function<void()> call);
    void Unhook(Hook& hook);
    // A target's step is over: its hook and its lift go, the arrow and Nilo hide.
    void Leave(Hook& hook, engine::Ref<engine::Canvas>& lifted);
    // The button stays off until Enable.
    void Disable(engine::Button* button);
    void Enable(engine::Button* button);

private:
    static engine::GameObject* BuildOverlay(engine::GameObject* parent, std::string name);
    void Wire(engine::GameObject& root);

    struct Lifted {
        engine::Ref<engine::Canvas> canvas;
        bool added = true;  // else it was the target's own canvas, put back as it was
        bool overrideSorting = false;
        int order = 0;
    };
    std::vector<Lifted> lifted_;
    std::vector<Hook> hooks_;
    std::vector<engine::Ref<engine::Button>> disabled_;
};

}  // namespace Nilo
