#include "services/AdBreakPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdManager.h"
#include "ui/UiBuild.h"

namespace Nilo {

using State = ::Services::Ads::AdCallbacks::InterstitalState;

engine::GameObject* AdBreakPopup::Build(engine::GameObject* parent) {
    using namespace UiBuild;
    engine::GameObject* root = PopupPanel(parent, "AdBreakPopup", {1000, 640});
    engine::GameObject* frame = root->Find("Frame");
    Picture(frame, "GoldIcon", "icons/gold_note", {0, 40}, {180, 180});
    Rect(frame, "GoldAttractor", {0, 260}, {120, 120});
    auto* popup = root->AddComponent<AdBreakPopup>();
    popup->_GoldIcon = Bind<engine::RectTransform>(*root, "Frame/GoldIcon");
    popup->_GoldAttractor = Bind<engine::RectTransform>(*root, "Frame/GoldAttractor");
    root->SetActive(false);
    return root;
}

void AdBreakPopup::Awake() {
    Listen();
}

void AdBreakPopup::Listen() {
    // Interstitial reports are one-shot: a listener hears one report of its show, so it listens
    // again after the show to hear the close.
    ::Services::Ads::AdManager::GetInstance().OnInterstitialStateChanged.Add(
        *this, [this](State s) { OnInterstitial(s); });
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
            done_ = true;
            EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::GOLD_NOTES, GoldNotes, true);
            engine::Destroy(gameObject(), RemoveAfterSeconds);
            break;
        case State::DidError:
            done_ = true;
            engine::Destroy(gameObject());
            break;
    }
}

}  // namespace Nilo
