/*
 * Sets up the word scene's top bar, creates the chosen game under the container and starts its
 * level, or returns to the game selector when that fails. Awake does the wiring and creation and
 * keeps the outcome in failed_; Start reads it and runs BackToSelector as a routine, since leaving
 * may take several frames. Between OnEnable and OnDisable a currency subscription keeps the clover
 * count up to date.
 */
#include "wordgames/WordGameController.h"

#include <string>

#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "wordgames/WordTopBarContainer.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace Nilo {

using namespace engine;

namespace {
constexpr float kBackdropAlpha = 0.8f;
// The longest wait in BackToSelector: ten seconds at 60 frames a second.
constexpr int kFramesToBecomeActive = 600;

void OpenTemplate(const Prefab& popup) {
    if (auto registry = ReferenceHolder::Instance())
        registry->OpenPopupByPrefab(popup, true, kBackdropAlpha, -1);
}
}  // namespace

void WordGameController::WireTopBar() {
    if (topBarSettingsBtn)
        topBarSettingsBtn->onClick.AddListener(*this, [this] { OpenTemplate(wordSettings); });
    if (topBarDictionaryBtn) {
        if (dictionaryTemplate) {
            topBarDictionaryBtn->onClick.AddListener(*this, [this] { OpenTemplate(dictionaryTemplate); });
        } else {
            Log::Warning("Word scene: no dictionary popup; its button is hidden");
            topBarDictionaryBtn->gameObject()->SetActive(false);
        }
    }
    if (topBarBackBtn)
        topBarBackBtn->onClick.AddListener(*this, [] {
            if (auto controller = UIController::Instance()) controller->LoadMapGameSelector();
        });
    // The subscription made in OnEnable reports only changes, so the first number is written here.
    if (auto top = WordTopBarContainer::Instance(); top && top->_CoinsText)
        top->_CoinsText->SetText(std::to_string(EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER)));
}

bool WordGameController::CreateGame() {
    auto registry = ReferenceHolder::Instance();
    // Without a registry this default only names the game in the error message: no template can be
    // instantiated, and the method returns false.
    const Enums::MainGames game = registry ? registry->_CurrentWordGame : Enums::MainGames::WordPuzzles;
    const std::string name(EnumNames<Enums::MainGames>::ToName(game));
    // Without a container the game becomes a child of this object.
    GameObject* container = wordContainer ? wordContainer->gameObject() : gameObject();
    GameObject* instance = nullptr;
    if (registry) {
        if (game == Enums::MainGames::WordPuzzles && registry->_WordPuzzles)
            instance = Instantiate(registry->_WordPuzzles, container);
        else if (game == Enums::MainGames::WordSearch && registry->_WordSearch)
            instance = Instantiate(registry->_WordSearch, container);
        else if (game == Enums::MainGames::DailyPhrase && registry->_DailyPhrase)
            instance = Instantiate(registry->_DailyPhrase, container);
    }
    if (!instance) {
        Log::Error("Word scene: there is no game template for " + name + "; back to the game selector");
        return false;
    }
    instance->SetSiblingIndex(1);
    // Word-connect and word-search are started here through their singletons, so the instantiated
    // template must have set them by now. The daily phrase has no branch because its own OnEnable
    // starts it.
    if (game == Enums::MainGames::WordPuzzles) {
        auto controller = WordConnect::GameController::Instance();
        if (!controller) {
            Log::Error(
                "Word scene: the word-connect template has no game controller; back to the game selector");
            return false;
        }
        if (!controller->StartLevel(GameLevelController::GetLevel(Enums::MainGames::WordPuzzles)))
            return false;
    } else if (game == Enums::MainGames::WordSearch) {
        auto controller = Vesko::WordSearch::GameManager::Instance();
        if (!controller) {
            Log::Error("Word scene: the word-search template has no game manager; back to the game selector");
            return false;
        }
        if (!controller->StartLevel()) return false;
    }
    return true;
}

void WordGameController::Awake() {
    WireTopBar();
    AudioListener::SetVolume(1);
    failed_ = !CreateGame();
}

void WordGameController::OnEnable() {
    // The top bar's clover count follows the wallet; a change shown by a fly-in counts up there.
    currencyChanged_ = EconomyFunctionsLocal::CurrencyChanged.Subscribe([](bool updateDisplay) {
        // A change sent with updateDisplay false leaves the shown number as it is until a later
        // change asks for the display.
        if (!updateDisplay) return;
        if (auto top = WordTopBarContainer::Instance(); top && top->_CoinsText)
            top->_CoinsText->SetText(
                std::to_string(EconomyFunctionsLocal::GetCurrency(Enums::Currency::CLOVER)));
    });
}

void WordGameController::OnDisable() {
    // Ends the updates while this component is disabled; OnEnable subscribes afresh.
    currencyChanged_.Reset();
}

void WordGameController::Start() {
    if (failed_) StartRoutine(BackToSelector());
}

Routine WordGameController::BackToSelector() {
    // The way back unloads the active scene, so it waits until the load has made this one active.
    const Scene mine = gameObject()->scene();
    // The wait is bounded: after the last frame the routine goes on to the selector even if this
    // scene never became the active one.
    for (int frame = 0; frame < kFramesToBecomeActive && !(SceneManager::GetActiveScene() == mine); ++frame)
        co_await NextFrame();
    if (auto controller = UIController::Instance()) controller->LoadMapGameSelector();
}

}  // namespace Nilo
