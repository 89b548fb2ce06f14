#include "wardrobe/closet/GoldNotesTutorial.h"

#include "app/App.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "ui/TabController.h"

namespace Nilo {

using namespace engine;

namespace {

// Where the arrow and Nilo stand, for the closet's layout: the tabs along the top, side by side
// (so the arrow points up at the first from below, clear of the next), the gold-note counter at
// the top left.
constexpr Vec2 kAtShop{0, -115}, kNiloAtShop{530, -215};
constexpr float kUp = 90;
constexpr Vec2 kAtGoldNotes{200, 0}, kNiloAtGoldNotes{460, -300};

}  // namespace

void GoldNotesTutorial::Start() {
    StartRoutine(Begin());
}

Routine GoldNotesTutorial::Begin() {
    co_await EndOfFrame();
    TakeNilo();
    if (!_Shop) {
        Log::Warning("Gold-note tutorial: no shop button to point at");
        Destroy(gameObject());
        co_return;
    }
    PointAt(*_Shop->gameObject(), kAtShop, kUp, -5);
    ShowNilo(kNiloAtShop);
    _ShopIconCanvas = Lift(*_Shop->gameObject());
    Say("gold_note_tutorial_1");
    if (_ShopTabs) _ShopTabs->ChangeTab(0, false);
    LogStep("shop_button");
    index = 0;
    shop_ = Listen(*_Shop, [this] { ShopPressed(); });
}

void GoldNotesTutorial::ShopPressed() {
    Leave(shop_, _ShopIconCanvas);
    if (_GoldNotes) {
        Disable(_GoldNotes->GetComponent<Button>());
        _CoinCanvas = Lift(*_GoldNotes);
    }
    After(0.1f, [this] { PointAtGoldNotes(); });
}

void GoldNotesTutorial::PointAtGoldNotes() {
    index = 1;
    if (_GoldNotes) PointAt(*_GoldNotes, kAtGoldNotes, 180, 5);
    ShowNilo(kNiloAtGoldNotes);
    if (_Nilo) _Nilo->transform.localScale = {1, 1, 1};
    Say("gold_note_tutorial_2");
    HintLater();
    LogStep("currency");
}

void GoldNotesTutorial::Update() {
    if (index != 1 || !Input::GetPointerDown()) return;
    Finish();
}

void GoldNotesTutorial::Finish() {
    HideHint();
    index = 2;
    LogStep("tutorial_finished");
    arrowTween.Kill();
    Drop(_CoinCanvas);
    // Kept with the profile's next save.
    if (const auto& profile = App::m_PlayerProfile) profile->_GoldNoteTut = true;
    if (_GoldNotes) Enable(_GoldNotes->GetComponent<Button>());
    Destroy(gameObject());
}

}  // namespace Nilo
