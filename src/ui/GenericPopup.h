#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Nilo {

// The shared message popup: a title, a description, one call-to-action button and an optional
// close button. Every request keeps its own texts and action and is shown in its turn: a second
// request while one shows never rewrites what the player is reading.
class GenericPopup : public engine::Component {
public:
    engine::Ref<engine::RectTransform> _Frame;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _Desc;
    engine::Ref<engine::Text> _CtaText;
    engine::Ref<engine::Button> _CTAClose;
    engine::Ref<engine::Button> _CTAButton;

    GenericPopup() = default;
    // A copy starts with no requests: they belong to the popup they were made for.
    GenericPopup(const GenericPopup& other);

    // Texts are shown as given (localizing is the caller's). The button runs the callback, when
    // there is one, and closes the popup.
    void Open(std::string title, std::string desc, std::string ctaText, std::string analyticsName,
              std::function<void()> callback, bool closeVisible);

    // The popup under `parent` (inactive; the presenter shows it): frame, texts and buttons.
    static GenericPopup* Build(engine::GameObject* parent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        std::string title, desc, ctaText, analyticsName;
        std::function<void()> callback;
        bool closeVisible = false;
    };
    void RequestShowing();

    std::deque<Request> requests;
    bool showing = false;
    engine::UiEvent<>::ListenerId ctaListener = 0;
};

}  // namespace Nilo
