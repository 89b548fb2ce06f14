/*
 * Builds the title scene and runs it with two coroutines started in Awake. LoadHub loads the hub
 * with its activation held back and feeds the bar; SwapWhenEverythingLoaded waits for the account
 * start-up, then asks the fader to go opaque. Either may finish first, so both end in
 * LetHubGoWhenReady, which acts once the two conditions meet.
 */
#include "app/TitleAnimation.h"

#include <algorithm>

#include "app/App.h"
#include "app/Config.h"
#include "app/TransitionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"
#include "player/AccountController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

void TitleAnimation::Awake() {
    Time::SetTargetFrameRate(chosenFrameRate > 0 ? chosenFrameRate : TargetFrameRate);
    everythingLoaded_ = AccountController::OnEverythingLoaded.Subscribe([this] { Loaded(); });
    StartRoutine(LoadHub());
    StartRoutine(SwapWhenEverythingLoaded());
}

void TitleAnimation::SetSliderVal(float v, bool add) {
    // With the bar at 0.5, a v of 0.2 leaves it there, or takes it to 0.7 with add; a v of 0.6
    // sets 0.6, or 1.2 with add.
    sliderVal = add ? std::max(sliderVal, v) + v : std::max(sliderVal, v);
    ShowSlider();
}

void TitleAnimation::ShowSlider() {
    if (_Slider) _Slider->SetFillAmount(sliderVal);
}

Routine TitleAnimation::LoadHub() {
    co_await NextFrame();
    auto hub = SceneManager::LoadSceneAsync(Config::Scenes::mapScene, LoadSceneMode::Single);
    if (!hub) co_return;
    // Set before the first wait on the load, so the hub cannot replace the title before the fade.
    hub->allowSceneActivation = false;
    hubLoad_ = hub;
    while (!hub->isDone) {
        sliderVal = std::max(sliderVal, hub->progress);
        ShowSlider();
        // Asked every frame because the swap may be allowed while the load is still below 0.9; the
        // call made by the swap itself then does nothing.
        LetHubGoWhenReady();
        co_await NextFrame();
    }
}

void TitleAnimation::LetHubGoWhenReady() {
    // A held load stops at 0.9.
    if (hubLoad_ && hubLoad_->progress >= 0.9f && shouldSwapScene && !hubLoad_->allowSceneActivation)
        hubLoad_->allowSceneActivation = true;
}

Routine TitleAnimation::SwapWhenEverythingLoaded() {
    while (!hasLoadedEverything) co_await NextFrame();
    App::isLoggedIn = true;
    // The fader may run this later, so the title is held by a Ref and tested again.
    auto swap = [self = Ref<TitleAnimation>(this)] {
        if (!self) return;
        self->shouldSwapScene = true;
        // The hub replaces the title at the end of the frame the fade reaches black.
        self->LetHubGoWhenReady();
    };
    if (!TransitionController::inst) {
        Log::Error("TitleAnimation: no scene fader; the hub shows without a fade");
        swap();
        co_return;
    }
    TransitionController::inst->ShowTransitionChange(swap);
}

void TitleAnimation::Build(Scene) {
    auto* canvas = UiBuild::RootCanvas("TitleCanvas", 0);
    GameObject* root = canvas->gameObject();
    GameObject* background =
        UiBuild::Cover(root, "Background", Color::FromBytes(122, 196, 235))->gameObject();
    UiBuild::Picture(background, "Picture", "title/background", {}, UiBuild::kReferenceResolution);
    UiBuild::Picture(root, "Logo", "title/logo", {0, 160}, {900, 420});
    GameObject* bar =
        UiBuild::Picture(root, "LoadingBar", "title/loading_bar_frame", {0, -380}, {900, 60})->gameObject();
    Image* fill = UiBuild::Picture(bar, "Fill", "title/loading_bar_fill", {}, {880, 44});
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    fill->SetFillOrigin(Image::Left);
    fill->SetFillAmount(0);

    auto* title = root->AddComponent<TitleAnimation>();
    title->_Slider = UiBuild::Bind<Image>(*root, "LoadingBar/Fill");

    // The controller outlives the title scene, so a title built again must not create a second
    // one.
    if (AccountController::instance) return;
    GameObject* account = GameObject::Create("AccountController");
    DontDestroyOnLoad(account);
    account->AddComponent<AccountController>()->_TitleAnimation = title;
}

}  // namespace Nilo
