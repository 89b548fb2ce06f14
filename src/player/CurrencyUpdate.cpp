/*
 * Keeps a text showing one currency's balance: Awake finds the text, OnEnable subscribes to wallet
 * changes, and each notification reads the balance afresh, since the event carries only the
 * display flag.
 */
#include "player/CurrencyUpdate.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"

namespace Nilo {

void CurrencyUpdate::Awake() {
    text_ = GetComponent<engine::Text>();
    if (!text_) engine::Log::Warning("CurrencyUpdate: no text on " + gameObject()->name);
}

void CurrencyUpdate::OnEnable() {
    UpdateText(_UpdateOnEnable);
    changed_ = EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool update) { UpdateText(update); });
}

void CurrencyUpdate::OnDisable() {
    // Ends the updates while the counter is disabled; OnEnable subscribes again.
    changed_.Reset();
}

void CurrencyUpdate::RefreshAll() {
    for (CurrencyUpdate* counter : engine::FindObjectsOfType<CurrencyUpdate>()) counter->UpdateText(true);
}

void CurrencyUpdate::UpdateText(bool shouldUpdateUI) {
    if (!shouldUpdateUI || !text_) return;
    text_->SetText(EconomyFunctionsLocal::Amount(EconomyFunctionsLocal::GetCurrency(_Type)));
}

}  // namespace Nilo
