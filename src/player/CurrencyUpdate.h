#pragma once

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Text;
}

namespace Nilo {

// The counter of one currency: the text on its own object shows the balance, and follows every
// change that asks the display to update.
class CurrencyUpdate : public engine::Component {
public:
    Enums::Currency _Type = Enums::Currency::GOLD_NOTES;
    // false keeps the authored text until the first change that updates the display.
    bool _UpdateOnEnable = true;

    // Only when shouldUpdateUI: the text becomes the balance.
    void UpdateText(bool shouldUpdateUI);
    // Every counter shown brought to its balance: after a grant made without updating the display
    // whose fly-in lands on counters of its own, so the others do not keep the old amount.
    static void RefreshAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Text> text_;
    engine::Subscription changed_;
};

}  // namespace Nilo
