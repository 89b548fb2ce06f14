#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
}

namespace Nilo {

// The persistent scene fader: a full-screen overlay that fades in before a scene is loaded (singly
// or on top of the hub) and out again once a scene has loaded, and a quick transition that hides
// an instant change of what is shown. While the overlay shows it takes every tap.
//
// One load at a time: a load asked for while another is on its way is refused, and a fade asked
// for meanwhile only adds its callback to the moment the overlay is opaque. A fade that replaces
// another first runs the callback the other was fading for. Fades run on unscaled time.
class TransitionController : public engine::Component {
public:
    static inline engine::Ref<TransitionController> inst;

    static constexpr float FadeSeconds = 0.75f;
    static constexpr float QuickSeconds = 0.45f;

    engine::Ref<engine::CanvasGroup> _Fade;
    std::string _SceneToLoad;
    // The loaded callback of the load on its way; cleared once it has run.
    std::function<void()> _Callback;
    engine::TweenHandle fade;

    // A single load behind the fade; the active scene again only when forced.
    void LoadScene(const std::string& scene, bool force = false, std::function<void()> loaded = {});
    // A game scene over the hub behind the fade, made the active scene after `loaded` has run.
    void LoadSceneAdditive(const std::string& scene, std::function<void()> faded = {},
                           std::function<void()> loaded = {});
    // To opaque, then the callback; opaque until the next scene has loaded.
    void ShowTransitionChange(std::function<void()> callback = {});
    // To opaque, the callback, and back.
    void ShowQuickTransition(std::function<void()> callback = {});
    // Time scale 1 and a single load of that scene now, without a fade.
    void LoadSceneNow(int buildIndex);

    // The active scene's name ("Map" when no game scene is on top of the hub).
    static std::string LoadedScene();
    bool isLoading() const { return loading_; }

    // The fader (inactive until the first fade) and its overlay, kept across scene loads.
    static TransitionController* Create();
    static void ResetStatics() { inst.Reset(); }

protected:
    void Awake() override;
    void Start() override;

private:
    bool CanLoad(const std::string& scene) const;
    // Shows the overlay and fades it to opaque; `onOpaque` runs when it is.
    void FadeIn(float seconds, std::function<void()> onOpaque);
    // From opaque to clear; then `done`.
    void FadeOut(float seconds, std::function<void()> done);
    // Ends the fade in progress, running what it was fading in for.
    void TakeOver();
    void RunWhenOpaque(std::function<void()> callback);
    void RunLoadedCallback();
    void LoadFailed(const std::string& scene);
    void HideOverlay();
    engine::Routine AttachSceneHooks();
    void OnSceneLoaded(engine::Scene scene);
    engine::Routine LoadSingle(std::string scene);
    engine::Routine LoadAdditive(std::string scene);

    std::function<void()> onOpaque_;
    bool loading_ = false;
    engine::Subscription sceneLoaded_;
};

}  // namespace Nilo
