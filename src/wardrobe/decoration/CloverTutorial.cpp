/*
 * Walks the player through four steps, with `index` as the state they share. Presses on the
 * highlighted buttons lead out of steps 0 and 2, and a tap anywhere leads out of steps 1 and 3. A
 * button press starts a delay, and `index` changes only when it ends, so taps during the wait do
 * nothing. Finish marks the profile, asks for a save and removes the tutorial.
 */
#include "wardrobe/decoration/CloverTutorial.h"

#include "app/App.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "services/PushTagEvents.h"

namespace Nilo {

using namespace engine;

namespace {

// Where the arrow and Nilo stand at each step, for the scene's layout: the decorate button and the
// clover counter at the right edge, the shop along the left.
constexpr Vec2 kAtDecorate{-175, 0}, kNiloAtDecorate{-470, 200};
constexpr Vec2 kAtClovers{-220, 0}, kNiloAtClovers{-420, -260};
constexpr Vec2 kAtFirstSet{320, 0}, kNiloAtFirstSet{520, -240};
constexpr Vec2 kNiloLast{0, -100};
constexpr int kFirstSetOrder = 2001;

}  // namespace

CloverTutorial* CloverTutorial::Build(GameObject* parent, Button& edit, GameObject& clovers,
                                      GameObject& sets) {
    auto* tutorial = ShopTutorial::Build<CloverTutorial>(parent, "CloverTutorial");
    tutorial->_Edit = &edit;
    tutorial->_CloverCurrency = &clovers;
    tutorial->_DecorationSet = &sets;
    tutorial->gameObject()->SetActive(false);
    return tutorial;
}

void CloverTutorial::Start() {
    StartRoutine(Begin());
}

Routine CloverTutorial::Begin() {
    co_await EndOfFrame();
    index = 0;
    TakeNilo();
    // Without the button nothing could lead out of step 0, so the tutorial removes itself and
    // leaves the profile unmarked.
    if (!_Edit) {
        Log::Warning("Clover tutorial: no decorate button to point at");
        Destroy(gameObject());
        co_return;
    }
    PointAt(*_Edit->gameObject(), kAtDecorate, 0, 5);
    ShowNilo(kNiloAtDecorate);
    _ShopIconCanvas = Lift(*_Edit->gameObject());
    Say("clover_tutorial_1");
    LogStep("deocration_button");
    edit_ = Listen(*_Edit, [this] { DecorateButtonPressed(); });
}

void CloverTutorial::DecorateButtonPressed() {
    Leave(edit_, _ShopIconCanvas);
    After(0.55f, [this] { PointAtCloverCounter(); });
}

void CloverTutorial::PointAtCloverCounter() {
    index = 1;
    if (_CloverCurrency) {
        _CloverGroup = Lift(*_CloverCurrency);
        PointAt(*_CloverCurrency, kAtClovers, 0, 5);
    }
    ShowNilo(kNiloAtClovers);
    Say("clover_tutorial_2");
    HintLater();
    LogStep("currency");
}

// The else keeps one tap to one step: the tap that moves 1 to 2 cannot also be tested against 3.
void CloverTutorial::Update() {
    if (!Input::GetPointerDown()) return;
    if (index == 1)
        PointAtFirstDecoration();
    else if (index == 3)
        Finish();
}

void CloverTutorial::PointAtFirstDecoration() {
    index = 2;
    HideHint();
    GameObject* target =
        _DecorationSet && _DecorationSet->childCount() > 0 ? _DecorationSet->GetChild(0) : nullptr;
    Button* button = target ? target->GetComponentInChildren<Button>() : nullptr;
    if (!button) {
        // A place without a shop list: straight to the last word.
        Log::Warning("Clover tutorial: the shop lists no decoration to point at");
        // Steps on as if the button had been pressed, so the last word and Finish still come and
        // the profile is marked.
        FirstDecorationPressed();
        return;
    }
    PointAt(*target, kAtFirstSet, 180, -5);
    ShowNilo(kNiloAtFirstSet);
    Say("clover_tutorial_3");
    LogStep("select_supplies");
    _OutfitCanvas = Lift(*target, kFirstSetOrder);
    action2_ = Listen(*button, [this] { FirstDecorationPressed(); });
}

void CloverTutorial::FirstDecorationPressed() {
    Leave(action2_, _OutfitCanvas);
    After(1, [this] {
        index = 3;
        ShowNilo(kNiloLast);
        if (_Tap) _Tap->SetActive(true);
        Say("clover_tutorial_4");
        // The counter was lifted in step 1 and stays so through the shop step; this is where it is
        // let down.
        Drop(_CloverGroup);
    });
}

void CloverTutorial::Finish() {
    index = 4;
    arrowTween.Kill();
    ::Services::Analytics::PushTagEvents::LogEvent("has_completed_onboarding", 1);
    // Set ahead of SaveAllData below, so that the finished mark is in the profile when the save is
    // asked for.
    if (const auto& profile = App::m_PlayerProfile) profile->_CloverTutorial = true;
    if (_CloverCurrency)
        if (auto* button = _CloverCurrency->GetComponent<Button>()) button->SetInteractable(true);
    App::SaveAllData(true, false);
    LogStep("tutorial_finished");
    Destroy(gameObject());
}

}  // namespace Nilo
