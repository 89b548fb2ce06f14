/*
 * Covers scene changes with one overlay. A load sets loading_, fades in, waits a fixed time in a
 * coroutine and then loads; the fade-out is not started there but by OnSceneLoaded, which hears of
 * each scene load once AttachSceneHooks has subscribed. onOpaque_ holds what is to run when the
 * overlay turns opaque and, by being non-empty, also tells that a fade-in is still going on.
 * LoadFailed uncovers the screen itself, since a load that never started brings no scene to react
 * to.
 */
#include "app/TransitionController.h"

#include <utility>

#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// A single load waits 1 s, then 0.75 s more, before it starts; an additive one waits 1 s.
constexpr double kBeforeAdditiveLoad = 1.0;
// Both waits outlast the 0.75 s fade-in, by 0.25 s and 1 s, so loading starts behind an opaque
// overlay.
constexpr double kBeforeSingleLoad = 1.75;
constexpr float kBeforeFadeOut = 0.05f;
// Counted from Start and shorter than either wait before a load, so the subscription is in place
// before the scene arrives.
constexpr double kBeforeHooks = 0.1;
constexpr int kSortingOrder = 1000;
}  // namespace

TransitionController* TransitionController::Create() {
    auto* canvas = UiBuild::RootCanvas("TransitionController", kSortingOrder);
    GameObject* root = canvas->gameObject();
    GameObject* overlay = UiBuild::Cover(root, "Fade", Color::black())->gameObject();
    overlay->AddComponent<CanvasGroup>()->SetAlpha(0);
    overlay->SetActive(false);
    auto* controller = root->AddComponent<TransitionController>();
    controller->_Fade = UiBuild::Bind<CanvasGroup>(*root, "Fade");
    return controller;
}

void TransitionController::Awake() {
    inst = this;
    DontDestroyOnLoad(gameObject());
    // The first FadeIn switches the object back on.
    gameObject()->SetActive(false);
}

void TransitionController::Start() {
    StartRoutine(AttachSceneHooks());
}

Routine TransitionController::AttachSceneHooks() {
    co_await WaitSecondsRealtime(kBeforeHooks);
    sceneLoaded_ =
        SceneManager::sceneLoaded().Subscribe([this](Scene scene, LoadSceneMode) { OnSceneLoaded(scene); });
}

void TransitionController::OnSceneLoaded(Scene scene) {
    // The scene with build index 0 is uncovered at once; the others get the delayed fade-out
    // below.
    if (scene.buildIndex() == 0) {
        HideOverlay();
        return;
    }
    DOVirtual::DelayedCall(
        kBeforeFadeOut,
        [self = Ref<TransitionController>(this), decoration = scene.name() == Config::Scenes::menuScene] {
            if (!self) return;
            self->FadeOut(FadeSeconds, [self] { self->HideOverlay(); });
            // A returning player decorates with the hub's menu at hand.
            auto registry = ReferenceHolder::Instance();
            if (decoration && registry && App::m_PlayerProfile && !App::m_PlayerProfile->_IsNewAccount)
                registry->EnableMainMenu();
        },
        true)
        .SetTarget(this);
}

std::string TransitionController::LoadedScene() {
    return SceneManager::GetActiveScene().name();
}

bool TransitionController::CanLoad(const std::string& scene) const {
    if (loading_) {
        Log::Warning("TransitionController: " + _SceneToLoad + " is still loading; " + scene +
                     " was not loaded");
        return false;
    }
    if (!SceneManager::IsRegistered(scene)) {
        Log::Error("TransitionController: there is no scene " + scene);
        return false;
    }
    return true;
}

// The time scale is restored even when the request is then turned down. Asking for the active
// scene without force returns early, and `loaded` is not run.
void TransitionController::LoadScene(const std::string& scene, bool force, std::function<void()> loaded) {
    Time::SetTimeScale(1);
    if (!force && LoadedScene() == scene) return;
    if (!CanLoad(scene)) return;
    // Set before FadeIn, which may run the callback of the fade it replaces: a load that callback
    // asks for is then refused instead of overlapping this one.
    loading_ = true;
    FadeIn(FadeSeconds, [] {});
    _SceneToLoad = scene;
    _Callback = std::move(loaded);
    StartRoutine(LoadSingle(scene));
}

void TransitionController::LoadSceneAdditive(const std::string& scene, std::function<void()> faded,
                                             std::function<void()> loaded) {
    Time::SetTimeScale(1);
    if (LoadedScene() == scene) return;
    if (!CanLoad(scene)) return;
    loading_ = true;
    FadeIn(FadeSeconds, [faded = std::move(faded)] {
        if (faded) faded();
    });
    _SceneToLoad = scene;
    _Callback = std::move(loaded);
    StartRoutine(LoadAdditive(scene));
}

void TransitionController::ShowTransitionChange(std::function<void()> callback) {
    if (loading_) {
        // A load already has the overlay on its way up or opaque, so no new fade is started: that
        // would set the alpha back to 0 and uncover the scene.
        RunWhenOpaque(std::move(callback));
        return;
    }
    FadeIn(FadeSeconds, std::move(callback));
}

void TransitionController::ShowQuickTransition(std::function<void()> callback) {
    // A load's overlay already hides the change; fading back would uncover the load.
    if (loading_) {
        RunWhenOpaque(std::move(callback));
        return;
    }
    FadeIn(QuickSeconds, [self = Ref<TransitionController>(this), callback = std::move(callback)] {
        if (callback) callback();
        // Switches off the whole object, where the other fade-outs hide only the overlay; FadeIn
        // turns both on again.
        if (self) self->FadeOut(QuickSeconds, [self] { self->gameObject()->SetActive(false); });
    });
}

void TransitionController::LoadSceneNow(int buildIndex) {
    Time::SetTimeScale(1);
    SceneManager::LoadScene(buildIndex);
}

void TransitionController::TakeOver() {
    // The slot is emptied before the call, so a callback that starts another fade cannot be run a
    // second time. The `done` of a fade-out is not kept in this slot and is therefore not run
    // here.
    if (auto pending = std::exchange(onOpaque_, nullptr)) pending();
    fade.Kill();
}

void TransitionController::FadeIn(float seconds, std::function<void()> onOpaque) {
    TakeOver();
    gameObject()->SetActive(true);
    // An empty callback is replaced by one that does nothing, because RunWhenOpaque reads a
    // non-empty slot as a fade still in progress.
    onOpaque_ = onOpaque ? std::move(onOpaque) : [] {};
    if (!_Fade) {
        // Without an overlay there is nothing to wait for, so the callback runs at once and the
        // scene change still happens.
        std::exchange(onOpaque_, nullptr)();
        return;
    }
    _Fade->gameObject()->SetActive(true);
    _Fade->SetAlpha(0);
    fade = Tween::To(
               _Fade, [](CanvasGroup& g) { return g.alpha(); },
               [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, 1.0f, seconds)
               .SetUpdate(true)
               .OnComplete([self = Ref<TransitionController>(this)] {
                   if (!self) return;
                   if (auto reached = std::exchange(self->onOpaque_, nullptr)) reached();
               });
}

void TransitionController::FadeOut(float seconds, std::function<void()> done) {
    TakeOver();
    if (!_Fade) {
        done();
        return;
    }
    _Fade->gameObject()->SetActive(true);
    _Fade->SetAlpha(1);
    fade = Tween::To(
               _Fade, [](CanvasGroup& g) { return g.alpha(); },
               [](CanvasGroup& g, const float& a) { g.SetAlpha(a); }, 0.0f, seconds)
               .SetUpdate(true)
               .OnComplete(std::move(done));
}

// Chains onto a fade-in in progress, earlier callbacks first, or runs at once when the overlay is
// already opaque. During a single load, a request 0.5 s in waits for the fade to end at 0.75 s,
// while one at 1 s runs immediately.
void TransitionController::RunWhenOpaque(std::function<void()> callback) {
    if (onOpaque_) {
        onOpaque_ = [before = std::move(onOpaque_), callback = std::move(callback)] {
            before();
            if (callback) callback();
        };
        return;
    }
    if (callback) callback();
}

void TransitionController::HideOverlay() {
    if (_Fade) _Fade->gameObject()->SetActive(false);
}

void TransitionController::RunLoadedCallback() {
    if (auto loaded = std::exchange(_Callback, nullptr)) loaded();
}

// Drops the loaded callback without running it and clears loading_, so that the next load is
// accepted.
void TransitionController::LoadFailed(const std::string& scene) {
    Log::Error("TransitionController: " + scene + " did not load");
    _Callback = nullptr;
    loading_ = false;
    FadeOut(FadeSeconds, [self = Ref<TransitionController>(this)] {
        if (self) self->HideOverlay();
    });
}

// The name is taken by value because the coroutine reads it after its first wait, when the
// caller's string may be gone.
Routine TransitionController::LoadSingle(std::string scene) {
    co_await WaitSecondsRealtime(kBeforeSingleLoad);
    auto op = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Single);
    if (!op) {
        LoadFailed(scene);
        co_return;
    }
    while (!op->isDone) co_await NextFrame();
    // Cleared before the callback, which may therefore start another load itself.
    loading_ = false;
    RunLoadedCallback();
}

Routine TransitionController::LoadAdditive(std::string scene) {
    co_await WaitSecondsRealtime(kBeforeAdditiveLoad);
    auto op = SceneManager::LoadSceneAsync(scene, LoadSceneMode::Additive);
    if (!op) {
        LoadFailed(scene);
        co_return;
    }
    while (!op->isDone) co_await NextFrame();
    Scene loaded = SceneManager::GetSceneByName(scene);
    if (!loaded.isLoaded()) {
        LoadFailed(scene);
        co_return;
    }
    // At this point the previous scene is still the active one and loading_ is still set, so a
    // load requested from the callback is refused.
    RunLoadedCallback();
    SceneManager::SetActiveScene(loaded);
    loading_ = false;
}

}  // namespace Nilo
