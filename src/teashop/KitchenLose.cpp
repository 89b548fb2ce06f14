/*
 * Sets up the lose panel when it is first enabled: it shows either the clover button or the video
 * button, depending on the player's balance, and routes both to LevelController::ContinueUsed,
 * which resumes the day.
 */
#include "teashop/KitchenLose.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "services/AdRewardButton.h"
#include "teashop/LevelController.h"

namespace Nilo {

using namespace engine;

void KitchenLose::OnEnable() {
    // The panel can be enabled again after a second loss, and repeating the setup would add the
    // listeners twice, so one press would charge twice and add six customers.
    if (setUp_) return;
    setUp_ = true;
    const bool clovers = EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= ContinuePrice;
    if (_SilverBtn) {
        _SilverBtn->gameObject()->SetActive(clovers);
        _SilverBtn->onClick.AddListener(*this, [] {
            EconomyFunctionsLocal::DecrementPlayerCurrency(Enums::Currency::CLOVER, ContinuePrice, true);
            if (auto level = LevelController::Instance()) level->ContinueUsed();
        });
    }
    if (_RVBtn) {
        _RVBtn->gameObject()->SetActive(!clovers);
        _RVBtn->onClick.AddListener(*this, [button = Ref<Button>(_RVBtn)] {
            auto* ad = button ? button->gameObject()->GetComponent<AdRewardButton>() : nullptr;
            if (!ad) return;
            // The day continues from the reward callback, not from the press itself.
            ad->HandleRewardAd(Placement, [](const AdRewardButton::RewardStateChange&) {
                if (auto level = LevelController::Instance()) level->ContinueUsed();
            });
        });
    }
    if (_Description) {
        _Description->SetRichText(true);
        _Description->SetText("You only need <color=#e75f33>a few more hearts</color>!");
    }
}

}  // namespace Nilo
