/*
 * Turns the saved progress and the active level's number into the visibility and state of the
 * word-connect screen's buttons. OnNewLevelStarted writes the title, then sets the buttons and may
 * open a lesson on one hint. The subscriptions made in OnEnable refresh the hint buttons after a
 * hint is used or the currency changes. The stored and current levels are read afresh by the
 * methods that need them, and a level counts as completed when its number is not above the stored
 * one.
 */
#include "wordgames/wordconnect/UIController.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Culture.h"
#include "platform/system/Strings.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "services/RemoteConfigValues.h"
#include "ui/TutorialTag.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordGameController.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordconnect/GameController.h"

namespace WordConnect {

using namespace engine;
using Nilo::Enums::MainGames;

namespace {

int Stored() {
    return Nilo::GameLevelController::GetLevel(MainGames::WordPuzzles);
}

// Gives 0 when no level is active. With a stored level of 0 or more the callers then take the
// level for completed, so no lesson can start.
int Current() {
    auto game = GameController::Instance();
    return game && game->CurrentActiveLevel ? game->CurrentActiveLevel->levelData->GameLevelNumber : 0;
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UIController::OnEnable() {
    hintUsed_ = GameController::HintUsed.Subscribe([this] { UpdateHintButtons(); });
    currencyChanged_ =
        Nilo::EconomyFunctionsLocal::CurrencyChanged.Subscribe([this](bool update) { HintButton(update); });
}

// Both callbacks capture this, so they are dropped while the component is disabled; OnEnable
// subscribes again.
void UIController::OnDisable() {
    hintUsed_.Reset();
    currencyChanged_.Reset();
}

void UIController::OnNewLevelStarted() {
    const int n = Current();
    if (auto top = Nilo::WordTopBarContainer::Instance(); top && top->_LevelText) {
        const std::string number = Strings::FormatNumber(n, Culture::Invariant());
        const std::vector<std::string> args{number};
        // Without rich text the size tags below would be printed instead of shrinking the second
        // line.
        top->_LevelText->SetRichText(true);
        top->_LevelText->SetText(
            Nilo::LocalizationExtensions::GetLocalizedText("main_game_word_puzzles_title") + "\n<size=80%>" +
            Nilo::LocalizationManager::Format(Nilo::LocalizationExtensions::GetLocalizedText("generic_level"),
                                              args) +
            "</size>");
    }
    CheckForButtonTutorials();
}

void UIController::CheckForButtonTutorials() {
    const int s = Stored(), n = Current();
    // At stored level 0 the back button, settings and coins are hidden along with shuffle, extra
    // words and dictionary. At 1 the first three return and the others stay hidden; from 2 on all
    // can show, the dictionary only if the scene has a template for it.
    const bool early = s == 0 || s == 1;
    Show(_ShuffleBtn, !early);
    Show(_ExtraWords, !early);
    if (auto top = Nilo::WordTopBarContainer::Instance()) {
        auto* scene = FindObjectOfType<Nilo::WordGameController>(true);
        Show(top->_Dictionary, !early && scene && scene->dictionaryTemplate);
        Show(top->_BackButton, s != 0);
        Show(top->_Settings, s != 0);
        Show(top->_Coins, s != 0);
    }
    // The single hint gets true as its last argument at stored level 0 only, while the other two
    // also get it at level 1.
    if (_SingleHintHolder) _SingleHintHolder->SetAvailableButton(n, n <= s, s == 0);
    if (_MultiHintHolder) _MultiHintHolder->SetAvailableButton(n, n <= s, early);
    if (_BullseyeHintHolder) _BullseyeHintHolder->SetAvailableButton(n, n <= s, early);

    auto game = GameController::Instance();
    // A lesson needs a level above the stored one and a save record without changes, so replaying
    // a completed level or resuming one in progress does not open it.
    if (n <= s || !game || !game->CurrentActiveLevel || game->CurrentActiveLevel->levelSaveData->HasChanged())
        return;
    const auto& values = Nilo::RemoteConfigValues;
    // If two reveal levels are set to the same number, the first match in this order wins.
    if (n == values.LevelToRevealSingleHint)
        TutorialButton(Tutorial::Single);
    else if (n == values.LevelToRevealBullseyeHint)
        TutorialButton(Tutorial::Bullseye);
    else if (n == values.LevelToRevealMultiHint)
        TutorialButton(Tutorial::Multi);
}

// Puts the screen into lesson mode for one hint: settings hidden, the other two hints disabled,
// the tag open over the button and the button pulsing. The callback at the end undoes this once
// the button is tapped.
void UIController::TutorialButton(Tutorial type) {
    // A reference to the member itself, because the loops below tell the taught holder from the
    // other two by address.
    auto& holder = type == Tutorial::Single  ? _SingleHintHolder
                   : type == Tutorial::Multi ? _MultiHintHolder
                                             : _BullseyeHintHolder;
    // Tested before anything is hidden or disabled, since it is a tap on this button that restores
    // the rest.
    if (!holder || !holder->_Currency) return;
    auto top = Nilo::WordTopBarContainer::Instance();
    if (top) Show(top->_Settings, false);
    const auto& values = Nilo::RemoteConfigValues;
    std::string text;
    int price = 0;
    const char* name = "Single";
    switch (type) {
        case Tutorial::Single:
            text = Nilo::LocalizationExtensions::GetLocalizedText("word_puzzle_btn_1");
            price = values.SingleHintSilverNoteCost;
            break;
        case Tutorial::Bullseye:
            text = Nilo::LocalizationExtensions::GetLocalizedText("word_puzzle_btn_2");
            price = values.BullseyeHintSilverNoteCost;
            name = "Bullseye";
            break;
        case Tutorial::Multi: {
            const std::vector<std::string> args{std::to_string(values.MultiHintRevealNumber)};
            text = Nilo::LocalizationManager::Format(
                Nilo::LocalizationExtensions::GetLocalizedText("word_puzzle_btn_3"), args);
            price = values.MultiHintSilverNoteCost;
            name = "Multi";
            break;
        }
    }
    Nilo::TopUpForHintLesson(name, price);
    // Has to come before the DisableAll loop, as it calls SetAvailableButton on all three holders
    // and would undo the disabling.
    UpdateHintButtons();
    engine::Button& target = *holder->_Currency;
    if (tutTag)
        if (auto* rect = RectTransform::Of(target.gameObject())) tutTag->Open(*rect, text);
    for (auto* other : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
        if (other != &holder && *other) (*other)->DisableAll();
    // Ends the pulse of an earlier lesson before its handle is overwritten.
    pulse_.Kill();
    const int n = Current(), s = Stored();
    const bool completed = s >= n, early = s == 0 || s == 1;
    // The level values are captured by copy, so the tap restores the other hints by the progress
    // at the start of the lesson. The holder is captured by reference, which stays valid after
    // this call because it names a member.
    pulse_ = Nilo::PulseUntilTapped(*this, target, [this, &holder, n, completed, early] {
        if (auto bar = Nilo::WordTopBarContainer::Instance()) Show(bar->_Settings, true);
        for (auto* other : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
            if (other != &holder && *other) (*other)->SetAvailableButton(n, completed, early);
        if (tutTag) tutTag->Close();
    });
}

void UIController::UpdateHintButtons() {
    const int s = Stored(), n = Current();
    const bool newAccount = Nilo::App::m_PlayerProfile && Nilo::App::m_PlayerProfile->_IsNewAccount;
    // Stored level 0 counts as early only for a new account here, whereas level 1 does for every
    // account. All three holders get the same flag.
    const bool early = (newAccount && s == 0) || s == 1;
    for (auto* holder : {&_SingleHintHolder, &_MultiHintHolder, &_BullseyeHintHolder})
        if (*holder) (*holder)->SetAvailableButton(n, s >= n, early);
}

void UIController::HintButton(bool) {
    auto game = GameController::Instance();
    // A currency change with no level running, or after the level is finished, leaves the button
    // as it is.
    if (!game || !game->CurrentActiveLevel || game->LevelFinished() || !_SingleHintHolder) return;
    const int n = Current();
    _SingleHintHolder->SetAvailableButton(n, Stored() >= n, false);
}

void UIController::UpdatePlayerSelectingHint() {
    auto game = GameController::Instance();
    // Everything below follows this one flag, so the same call serves for entering and for leaving
    // the selection. The bullseye holder itself is not touched.
    const bool picking = game && game->PlayerSelectingHint;
    if (hintSelectIcon)
        hintSelectIcon->SetColor(picking ? hintSelectIconActiveColor : hintSelectIconNormalColor);
    Show(hintSelectOverlay, picking);
    if (_SingleHintHolder) _SingleHintHolder->SetActiveButton(!picking);
    if (_MultiHintHolder) _MultiHintHolder->SetActiveButton(!picking);
}

}  // namespace WordConnect
