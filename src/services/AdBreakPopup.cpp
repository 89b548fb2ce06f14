/*
 * Waits through an interstitial ad and pays gold notes when it closes. Awake starts listening; the
 * show report sets adShown_ and listens again, and the close report then pays through PayGold and
 * removes the popup. An error removes it unpaid. Either ending sets done_, so later reports change
 * nothing.
 */
#include "services/AdBreakPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdManager.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using State = ::Services::Ads::AdCallbacks::InterstitalState;

engine::GameObject* AdBreakPopup::Build(engine::GameObject* parent) {
    using namespace UiBuild;
    engine::GameObject* root = PopupPanel(parent, "AdBreakPopup", {1000, 640});
    engine::GameObject* frame = root->Find("Frame");
    Picture(frame, "GoldIcon", "icons/gold_note", {0, -20}, {200, 200});
    engine::GameObject* counter = Rect(frame, "GoldCounter", {0, 220}, {360, 110})->gameObject();
    engine::Image* counterIcon = Picture(counter, "Icon", "icons/gold_note", {-110, 0}, {96, 96});
    engine::Text* amount = Label(counter, "Amount", "", 64, {60, 0}, {220, 100});
    amount->SetText(
        EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES)));
    auto* attractor = counter->AddComponent<UIAttractor>();
    attractor->_Target = engine::RectTransform::Of(counterIcon->gameObject());
    attractor->_CurrencySpr = counterIcon->sprite();
    attractor->_CoinText = amount;

    auto* popup = root->AddComponent<AdBreakPopup>();
    // These paths must match the names given above, or the flight has no start or target.
    popup->_GoldIcon = Bind<engine::RectTransform>(*root, "Frame/GoldIcon");
    popup->_GoldAttractor = Bind<UIAttractor>(*root, "Frame/GoldCounter");
    root->SetActive(false);
    return root;
}

void AdBreakPopup::Awake() {
    // The popup has to be awake before the ad shows: a show it misses leaves adShown_ false, and
    // the close then pays nothing.
    Listen();
}

void AdBreakPopup::Listen() {
    // Interstitial reports are one-shot: a listener hears one report of its show, so it listens
    // again after the show to hear the close.
    ::Services::Ads::AdManager::GetInstance().OnInterstitialStateChanged.Add(
        *this, [this](State s) { OnInterstitial(s); });
}

void AdBreakPopup::PayGold() {
    // Read on both sides of the payment so that the animation gets both balances, say 120 and 125.
    // The notes are paid even when there is no coin controller to animate them.
    const int before = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::GOLD_NOTES, GoldNotes, true);
    const int after = EconomyFunctionsLocal::GetCurrency(Enums::Currency::GOLD_NOTES);
    if (auto flyIn = WordConnect::CoinController1::Instance())
        flyIn->ShowAnimation(_GoldIcon, _GoldAttractor, before, after, GoldNotes, 50, 5100);
}

void AdBreakPopup::OnInterstitial(State state) {
    if (done_) return;
    switch (state) {
        case State::DidShow:
            adShown_ = true;
            Listen();
            break;
        case State::DidDismiss:
            if (!adShown_) break;
            // Set before paying, so that a report arriving during the payment cannot pay twice.
            done_ = true;
            PayGold();
            // The delay of 1.6 seconds keeps the popup's icon and counter in place while the notes
            // fly.
            engine::Destroy(gameObject(), RemoveAfterSeconds);
            break;
        case State::DidError:
            done_ = true;
            engine::Destroy(gameObject());
            break;
    }
}

}  // namespace Nilo
