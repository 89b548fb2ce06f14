/*
 * Runs the win popup from payment to departure. Enabling it picks the buttons for a first or a
 * later phrase and starts Reward, which pays the clovers at once and lets them fly in a moment
 * later. The free button and the ad button both end in RvReward, which pays the same amount again;
 * Continue runs GiftStep, which records the finished game and leads to Leave. Currency is booked
 * before its animation, so the visuals may be missing or cut short without changing what the
 * player gets.
 */
#include "wordgames/dailyphrase/DailyPhraseComplete.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/LayoutGroup.h"
#include "platform/engine/ui/LayoutRebuilder.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "services/AdManager.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "services/HapticController.h"
#include "services/RemoteConfigValues.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"

namespace Nilo {

using namespace engine;
using Game = Enums::MainGames;
using Services::Analytics::Analytics;

namespace {

void Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

int Clovers() {
    return EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER);
}

}  // namespace

void DailyPhraseComplete::Awake() {
    Analytics::LogGameEnd(Game::DailyPhrase, GameLevelController::GetLevel(Game::DailyPhrase));
    const Ref<DailyPhraseComplete> self(this);
    if (_RV)
        _RV->onClick.AddListener(*this, [self] {
            // The ad helper is added on the first tap if the button has none. The reward callback
            // checks self again, because the popup may be gone by the time the ad ends.
            if (!self || !self->_RV) return;
            auto* ad = self->_RV->GetComponent<AdRewardButton>();
            if (!ad) ad = self->_RV->gameObject()->AddComponent<AdRewardButton>();
            ad->HandleRewardAd("REWARDED_DAILYPHRASE_2X", [self](const auto&) {
                if (self) self->RvReward();
            });
        });
    if (_FreeRV)
        _FreeRV->onClick.AddListener(*this, [self] {
            if (!self) return;
            self->RvReward();
            Show(self->_FreeRV, false);
            Show(self->_Continue, true);
        });
    if (_Continue)
        _Continue->onClick.AddListener(*this, [self] {
            if (self) self->StartRoutine(self->GiftStep());
        });
}

void DailyPhraseComplete::OnEnable() {
    if (_Gift) _Gift->SetActive(false);
    // Holds the level minus one, not a flag: at level 1 it is 0 and the first-phrase branch runs,
    // at level 2 it is 1 and the ad offer applies.
    hasCompletedDailyPhraseOnce = GameLevelController::GetLevel(Game::DailyPhrase) - 1;
    Time::SetTimeScale(1);
    if (hasCompletedDailyPhraseOnce <= 0) {
        // The first phrase: the doubling is free and the way on comes after it.
        Show(_Continue, false);
        Show(_FreeRV, true);
        Show(_RV, false);
        if (_Continue) {
            // The listener has to remove itself, but its id is known only once AddListener
            // returns. The shared pointer is captured first and filled afterwards, so the first
            // tap finds the right id and the step is logged once.
            auto id = std::make_shared<UiEvent<>::ListenerId>(0);
            *id = _Continue->onClick.AddListener(*this, [id, button = _Continue] {
                Analytics::LogProgressGameBoarding("garden");
                if (button) button->onClick.RemoveListener(*id);
            });
        }
    } else {
        // Readiness is asked just once, as the popup opens; an ad that loads later does not bring
        // the button up.
        Show(_RV, Services::Ads::AdManager::GetInstance().IsRewardReady());
        Show(_FreeRV, false);
        Show(_Continue, true);
    }
    Relayout(1);
    // The payment hangs on the enabling, so switching this object off and on again pays the reward
    // again.
    StartRoutine(Reward());
}

// Callers pass 0 after the clover or reward text has changed and 1 after buttons were shown or
// hidden. An index out of range or an unset group is ignored.
void DailyPhraseComplete::Relayout(int group) {
    if (group < 0 || group >= static_cast<int>(_Layouts.size()) || !_Layouts[group]) return;
    if (auto* rect = RectTransform::Of(_Layouts[group]->gameObject()))
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Purely visual. The number of particles is capped, so a reward of 25 flies as 10 while before and
// after still carry the real balances. The attractor is looked for on the counter first, then
// among its parents.
void DailyPhraseComplete::FlyIn(int before, int after, int amount) {
    auto flyIn = WordConnect::CoinController1::Instance();
    if (!flyIn || !_CloverText) return;
    RectTransform* from = _CloverIcons.empty() ? nullptr : _CloverIcons.front().get();
    auto* attractor = _CloverText->GetComponent<UIAttractor>();
    if (!attractor) attractor = _CloverText->GetComponentInParent<UIAttractor>();
    flyIn->ShowAnimation(from, attractor, before, after, std::min(amount, MostParticles), ParticleSize,
                         FlyInOrder);
}

Routine DailyPhraseComplete::Reward() {
    const int reward = RemoteConfigValues.DailyPhraseReward;
    if (_CloverText) _CloverText->SetText(EconomyFunctionsLocal::Amount(Clovers()));
    if (_RewardText) _RewardText->SetText(EconomyFunctionsLocal::Amount(reward));
    Relayout(0);
    const int before = Clovers();
    // Paid before the wait, so leaving the popup during the delay costs the animation, not the
    // clovers. The counter text was set above and still shows the old balance.
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER, reward, false);
    const int after = Clovers();
    co_await WaitSeconds(FlyInDelay);
    FlyIn(before, after, reward);
}

void DailyPhraseComplete::RvReward() {
    if (HapticController::inst) HapticController::inst->HeavyImpact();
    const int reward = RemoteConfigValues.DailyPhraseReward;
    const int before = Clovers();
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER, reward, false);
    // The reward text climbs from the single to the double amount, for example from 20 to 40,
    // passing 30 halfway through.
    StartRoutine(CountUp(reward, 2 * reward));
    const int after = Clovers();
    // The second payment flies in once the reward text has counted up.
    StartRoutine([](Ref<DailyPhraseComplete> self, int before, int after, int reward) -> Routine {
        // Everything needed after the wait arrives as a parameter, because parameters live in the
        // coroutine's own frame, whereas captures would vanish with the temporary lambda.
        co_await WaitSeconds(CountUpSeconds);
        if (!self) co_return;
        self->Relayout(0);
        self->FlyIn(before, after, reward);
    }(Ref<DailyPhraseComplete>(this), before, after, reward));
    Show(_RV, false);
    Relayout(1);
}

Routine DailyPhraseComplete::CountUp(int from, int to) {
    for (float t = 0; t < CountUpSeconds; t += Time::deltaTime()) {
        const double value = from + (to - from) * static_cast<double>(t / CountUpSeconds);
        if (_RewardText)
            _RewardText->SetText(EconomyFunctionsLocal::Amount(static_cast<int>(std::nearbyint(value))));
        co_await NextFrame();
    }
    // The loop stops at the first frame past the duration, with the last value drawn usually short
    // of the goal, so the exact amount is set here.
    if (_RewardText) _RewardText->SetText(EconomyFunctionsLocal::Amount(to));
}

Routine DailyPhraseComplete::GiftStep() {
    UserFunctions::UserCompletedGame(Game::DailyPhrase);
    Show(_FreeRV, false);
    Show(_RV, false);
    Show(_Continue, false);
    if (_Gift) _Gift->SetActive(true);
    const auto profile = App::m_PlayerProfile;
    auto registry = ReferenceHolder::Instance();
    const int cadence = registry ? registry->GetLuckyBoxCadence() : 5;
    // Below the cadence the popup leaves by itself after GiftSeconds; otherwise it waits for a tap
    // on the lucky box. With the fallback of 5, a count of 4 leaves and a count of 5 waits.
    // Without a profile it leaves too.
    if (!profile || profile->_LuckyBox.Count < cadence) {
        co_await WaitSeconds(GiftSeconds);
        Leave();
        co_return;
    }
    if (_LuckyBox) {
        const Ref<DailyPhraseComplete> self(this);
        _LuckyBox->onClick.AddListener(*this, [self] {
            if (self) self->Leave();
        });
    }
}

void DailyPhraseComplete::Leave() {
    // Back to the map by way of the word scene's unloading, so a word game opens again later.
    if (auto controller = UIController::Instance()) controller->LoadMap();
    gameObject()->SetActive(false);
}

}  // namespace Nilo
