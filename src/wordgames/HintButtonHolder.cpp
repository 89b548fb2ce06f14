/*
 * Decides which of a hint's buttons the player sees and supplies two helpers for hint lessons.
 * Build makes the buttons and leaves them hidden; the first SetAvailableButton runs Setup, which
 * reads unlock level and price from the remote config and fills the labels, and each call then
 * shows at most one button. What a tap on the pay or ad button does is not bound here.
 */
#include "wordgames/HintButtonHolder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {

// The brown of the game's top bar, for the texts that stand on the game's light backdrop.
const Color kOnBackdrop = Color::FromBytes(92, 64, 51);

void Show(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

std::string Formatted(std::string_view key, std::initializer_list<int> values) {
    std::vector<std::string> args;
    for (int v : values) args.push_back(std::to_string(v));
    return LocalizationManager::Format(LocalizationExtensions::GetLocalizedText(key), args);
}

}  // namespace

// The values and texts are read once, so they stay as they were at the first call; until then
// price() returns 0. _Type and _WordGameType must be set before, as the choices below depend on
// them.
void HintButtonHolder::Setup() {
    if (setup) return;
    setup = true;
    const auto& values = RemoteConfigValues;
    const bool search = _WordGameType == Enums::MainGames::WordSearch;
    const bool wordGame = search || _WordGameType == Enums::MainGames::WordPuzzles;
    // The single hint sets no lockedScreen_, which further down means no level text and no popup.
    // A multi or bullseye hint outside the two word games gets only a price: levelUnlocked keeps
    // its initial 0, so no positive level finds it locked.
    switch (_Type) {
        case Enums::Hint::Single:
            levelUnlocked = values.LevelToRevealSingleHint;
            price_ = values.SingleHintSilverNoteCost;
            break;
        case Enums::Hint::Multi:
            price_ = search ? values.MultiHintWordSearchSilverNoteCost : values.MultiHintSilverNoteCost;
            if (!wordGame) break;
            levelUnlocked = search ? values.LevelToRevealWordSearchMultiHint : values.LevelToRevealMultiHint;
            lockedTitle_ = LocalizationExtensions::GetLocalizedText("multi_hint_title");
            // The order of the values has to match the localized pattern: first how many are
            // revealed, then the unlock level.
            lockedDesc_ = Formatted("multi_hint_desc", {search ? values.MultiHintRevealWordSearchNumber
                                                               : values.MultiHintRevealNumber,
                                                        levelUnlocked});
            lockedScreen_ = "screen_multihint_locked";
            break;
        case Enums::Hint::Bullseye:
            price_ = search ? values.BullseyeHintWordSearchSilverNoteCost : values.BullseyeHintSilverNoteCost;
            if (!wordGame) break;
            levelUnlocked =
                search ? values.LevelToRevealWordSearchBullseyeHint : values.LevelToRevealBullseyeHint;
            lockedTitle_ = LocalizationExtensions::GetLocalizedText("bullseye_hint_title");
            lockedDesc_ = Formatted("bullseye_puzzle_hint_desc", {levelUnlocked});
            lockedScreen_ = "screen_bullseye_locked";
            break;
    }
    if (_PriceText) _PriceText->SetText(std::to_string(price_));
    if (_LockedText)
        _LockedText->SetText(lockedScreen_.empty() ? std::string() : "LVL " + std::to_string(levelUnlocked));
    if (_Locked && !lockedScreen_.empty()) _Locked->onClick.AddListener(*this, [this] { OpenLockedPopup(); });
}

void HintButtonHolder::OpenLockedPopup() const {
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenGenericPopupLocalized(lockedTitle_, lockedDesc_, "generic_okay", lockedScreen_, nullptr,
                                            false);
}

// With an unlock level of 5, level 1 shows nothing, level 4 the locked button and level 5 the pay
// or ad button. Everything is hidden first, so a button from the previous level cannot remain.
void HintButtonHolder::SetAvailableButton(int level, bool /*wasLevelCompleted*/, bool isInFute) {
    DisableAll();
    Setup();
    if (level == 1) return;
    if (level < levelUnlocked) {
        Show(_Locked, true);
        return;
    }
    // Without an ad button the pay button shows even when the clovers are short, unless isInFute
    // is set. With one, isInFute has no effect.
    if (!_Ad) {
        Show(_Currency, !isInFute);
        return;
    }
    const bool canPay = EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >=
                        RemoteConfigValues.SingleHintSilverNoteCost;
    Show(_Currency, canPay);
    Show(_Ad, !canPay);
}

void HintButtonHolder::SetActiveButton(bool active) {
    // Hidden buttons keep their last interactable state, so this has to be called after the button
    // to show has been chosen.
    for (const Ref<Button>* button : {&_Locked, &_Currency, &_Ad})
        if (*button && (*button)->gameObject()->activeSelf()) (*button)->SetInteractable(active);
}

void HintButtonHolder::DisableAll() {
    Show(_Locked, false);
    Show(_Ad, false);
    Show(_Currency, false);
}

HintButtonHolder* HintButtonHolder::Build(GameObject* parent, std::string name, Enums::MainGames game,
                                          Enums::Hint type, Vec2 position, bool withLocked, bool withAd) {
    using namespace UiBuild;
    constexpr Vec2 kSize{170, 170};
    GameObject* root = Rect(parent, std::move(name), position, kSize)->gameObject();
    const char* icon = type == Enums::Hint::Single  ? "wordgames/hint_single"
                       : type == Enums::Hint::Multi ? "wordgames/hint_multi"
                                                    : "wordgames/hint_bullseye";
    // The pay, locked and ad buttons share one place and size, so no more than one may be shown at
    // a time.
    Button* pay = PushButton(root, "Currency", icon, {}, kSize);
    Picture(pay->gameObject(), "Clover", "icons/clover", {-50, -70}, {54, 54})->SetRaycastTarget(false);
    Text* price = Label(pay->gameObject(), "Price", "", 40, {22, -70}, {110, 54});
    price->SetBold(true);
    // It stands under the button, on the light backdrop of the game.
    price->SetColor(kOnBackdrop);

    auto* holder = root->AddComponent<HintButtonHolder>();
    holder->_WordGameType = game;
    holder->_Type = type;
    holder->_Currency = pay;
    holder->_PriceText = price;
    if (withLocked) {
        Button* locked = PushButton(root, "Locked", "wordgames/hint_locked", {}, kSize);
        holder->_Locked = locked;
        holder->_LockedText = Label(locked->gameObject(), "Level", "", 36, {0, -70}, {150, 50});
        holder->_LockedText->SetColor(kOnBackdrop);
    }
    if (withAd) {
        Button* ad = PushButton(root, "Ad", "wordgames/hint_ad", {}, kSize);
        holder->_Ad = ad;
    }
    holder->DisableAll();
    return holder;
}

void TopUpForHintLesson(const std::string& lesson, int price) {
    auto profile = App::m_PlayerProfile;
    if (!profile) return;
    auto& done = profile->_HintTutorialTopUps;
    // Having enough clovers does not use up the lesson's gift. At a price of 50, a player with 60
    // gets nothing and nothing is recorded; one with 20 goes to 70, and the lesson is recorded.
    if (EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER) >= price ||
        std::find(done.begin(), done.end(), lesson) != done.end())
        return;
    done.push_back(lesson);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Enums::Currency::CLOVER, price, true);
}

engine::TweenHandle PulseUntilTapped(const engine::Object& owner, engine::Button& target,
                                     std::function<void()> tapped) {
    using namespace engine;
    TweenHandle pulse = DOScale(target.gameObject()->transform, 1.05f, 0.5f)
                            .SetEase(Ease::InOutSine)
                            .SetLoops(-1, LoopType::Yoyo)
                            .SetTarget(target.gameObject());
    // The listener's id is known only after AddListener returns, yet the callback needs it to
    // remove itself, so both share this box.
    auto listener = std::make_shared<UiEvent<>::ListenerId>(0);
    *listener = target.onClick.AddListener(
        owner, [pulse, listener, tapped = std::move(tapped), button = Ref<Button>(&target)] {
            // Stopping can leave the scale anywhere between 1 and 1.05, so it is reset afterwards.
            // A caller who stops the pulse early does not cancel the listener: the first tap still
            // runs tapped.
            pulse.Kill();
            if (button) {
                button->gameObject()->transform.localScale = {1, 1, 1};
                button->onClick.RemoveListener(*listener);
            }
            if (tapped) tapped();
        });
    return pulse;
}

}  // namespace Nilo
