/*
 * Shows the end of a won level and leads the player on to the next one or back to the games. Open
 * or OpenTileMatch copies the registry's template and calls an OnShowing, which resets the panel
 * through StartShowing, writes the texts and starts RewardSequence. That routine brings in the
 * bar, the streak prize and the wheel in turn, then offers either the next-level and bonus-spin
 * buttons or the lucky box. The click handlers set in Awake take over from there, with tileMatch
 * and gameType deciding where the next button leads.
 */
#include "rewards/LevelCompletePopup.h"

#include <array>
#include <functional>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/sling/SegmentManager.h"
#include "app/App.h"
#include "app/LocalizationExtensions.h"
#include "app/ReferenceHolder.h"
#include "app/UIController.h"
#include "hub/music/MusicController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "rewards/LevelCompleteWheel.h"
#include "rewards/LuckyBox.h"
#include "rewards/RewardCounters.h"
#include "rewards/StreakManager.h"
#include "rewards/StreakPopup.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "teashop/LevelController.h"
#include "ui/UiBuild.h"
#include "wordgames/dailyphrase/DailyPhrase.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordsearch/GameManager.h"

namespace WordConnect {

using namespace engine;
using Nilo::LocalizationExtensions;
using Nilo::Enums::MainGames;

namespace {

void PlayEffect(Nilo::Enums::SoundEffects effect) {
    if (auto music = Nilo::MusicController::Instance()) music->PlaySoundEffect(effect);
}

void Place(GameObject* go, Vec2 at) {
    if (!go) return;
    if (auto* rect = go->GetComponent<RectTransform>()) rect->SetAnchoredPosition(at);
}

}  // namespace

// The copy goes last among its siblings so that it draws over them, and the registry slot is
// pointed at it. Null comes back when the registry, its template or the component is missing, and
// the two Open calls pass that on to their caller.
LevelCompletePopup* LevelCompletePopup::Instantiate(GameObject* parent) {
    auto registry = Nilo::ReferenceHolder::Instance();
    if (!registry || !registry->_LevelCompletePopup) {
        Log::Error("Level complete: there is no popup template");
        return nullptr;
    }
    GameObject* popup = engine::Instantiate(registry->_LevelCompletePopup, parent);
    if (!popup) return nullptr;
    popup->SetAsLastSibling();
    registry->_LevelCompletePopupObj = popup;
    return popup->GetComponent<LevelCompletePopup>();
}

// Goes from the nearest canvas up to its root, because a nested canvas may cover only part of the
// screen. An object outside a canvas is returned as it is.
GameObject* LevelCompletePopup::ScreenOf(GameObject* inside) {
    if (!inside) return nullptr;
    auto* canvas = inside->GetComponentInParent<Canvas>();
    return canvas ? canvas->rootCanvas()->gameObject() : inside;
}

LevelCompletePopup* LevelCompletePopup::Open(GameObject* parent, int levelCompleted, MainGames game) {
    LevelCompletePopup* popup = Instantiate(parent);
    if (popup) popup->OnShowing(levelCompleted, game);
    return popup;
}

LevelCompletePopup* LevelCompletePopup::OpenTileMatch(GameObject* parent) {
    LevelCompletePopup* popup = Instantiate(parent);
    if (popup) popup->OnShowing();
    return popup;
}

void LevelCompletePopup::Awake() {
    if (_RV) {
        _RV->onClick.AddListener(*this, [this] {
            Services::Analytics::Analytics::LogEventWithParams("tap_bonus_spin", {{"source", "game"}});
            auto* ad = _RV->gameObject()->GetComponent<Nilo::AdRewardButton>();
            if (!ad) return;
            // The ad's answer can come after the popup has been destroyed, so the callback holds a
            // Ref and tests it instead of using this.
            Ref<LevelCompletePopup> self(this);
            ad->HandleRewardAd("REWARDED_LEVEL_COMPLETE_BONUS_SPIN", [self](const auto&) {
                if (self) self->OnBonusSpin();
            });
        });
    }
    if (_Back) {
        _Back->onClick.AddListener(*this, [this] {
            PlayEffect(Nilo::Enums::SoundEffects::ButtonClick);
            BackToGameSelector();
        });
    }
    if (nextLevelButton)
        if (auto* button = nextLevelButton->GetComponent<Button>())
            button->onClick.AddListener(*this, [this] { OnPlayNextClicked(); });
    if (gachaButton)
        if (auto* button = gachaButton->GetComponent<Button>())
            button->onClick.AddListener(*this, [this] { OpenLuckyBox(); });
}

void LevelCompletePopup::OpenLuckyBox() {
    // Hidden at once so that a second tap can't ask for the box again while the map loads.
    if (gachaButton) gachaButton->SetActive(false);
    // The capsule machine is a screen of the hub: over the hub (the tea shop) it opens at once;
    // from a game scene, whose canvas lies over the hub's, the player is taken back to the map
    // first and the box opens there.
    auto controller = Nilo::UIController::Instance();
    if (SceneManager::GetActiveScene().name() == "Map" || !controller) {
        Nilo::LuckyBoxGiftUI::OpenReadyGift();
        return;
    }
    controller->LoadMap([] { Nilo::LuckyBoxGiftUI::OpenReadyGift(); });
}

void LevelCompletePopup::OnDisable() {
    // The callback is static and shared, so it is cleared only while luckyBoxWaiting_ says that
    // this popup set it and it hasn't run yet. Clearing it without that test could remove one set
    // by other code.
    if (luckyBoxWaiting_) {
        Nilo::LuckyBoxGiftUI::callback = nullptr;
        luckyBoxWaiting_ = false;
    }
}

void LevelCompletePopup::StartShowing() {
    // A game paused at time scale 0 (the tea shop) would hold the waits below for ever.
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    if (auto* group = gameObject()->GetComponent<CanvasGroup>()) {
        group->SetAlpha(0);
        DOFade(*group, 1, FadeSeconds);
    }
    // Both stay hidden until ShowNextButtons, so the player can't use them during the rewards. The
    // next button also returns to its left-hand spot, since an earlier bonus spin may have moved
    // it to the middle.
    if (nextLevelButton) nextLevelButton->SetActive(false);
    if (_RV) _RV->gameObject()->SetActive(false);
    Place(nextLevelButton.get(), NextPosition);
    gameObject()->SetActive(true);
}

// Without a level there is nothing to go on to: the next button is labelled as the way home, and
// OnPlayNextClicked sends it to the game selector because tileMatch is set. The close button would
// lead to the same place, so it is hidden. gameType and level are left untouched and mean nothing
// in this mode.
void LevelCompletePopup::OnShowing() {
    StartShowing();
    tileMatch = true;
    if (gameTitle) LocalizationExtensions::SetLocalizedText(*gameTitle, "main_game_tile_match_title");
    if (levelText) LocalizationExtensions::SetLocalizedText(*levelText, "generic_nice_score");
    if (nextLevelButtonText) LocalizationExtensions::SetLocalizedText(*nextLevelButtonText, "generic_home");
    if (_Back) _Back->gameObject()->SetActive(false);
    PlayWinSound();
    // One sequence per popup object: a second call updates the texts but doesn't start another
    // routine, which would run the rewards twice side by side.
    if (!sequenceStarted_) {
        sequenceStarted_ = true;
        StartRoutine(RewardSequence());
    }
}

void LevelCompletePopup::OnShowing(int levelCompleted, MainGames game) {
    StartShowing();
    tileMatch = false;
    level = levelCompleted;
    gameType = game;
    if (gameTitle) gameTitle->SetText(Nilo::GameLevelController::GetTitle(game));
    Services::Analytics::Analytics::LogGameEnd(game, levelCompleted);
    // Has to come before the sequence starts, because RewardSequence reads whether the counter is
    // active to choose its first wait.
    if (_Streak) _Streak->SetActive(Nilo::StreakManager::IsStreakAvailable());
    if (!sequenceStarted_) {
        sequenceStarted_ = true;
        StartRoutine(RewardSequence());
    }
    PlayWinSound();
    const std::array<std::string, 1> now{std::to_string(levelCompleted)};
    const std::array<std::string, 1> next{std::to_string(levelCompleted + 1)};
    if (levelText) LocalizationExtensions::SetLocalizedText(*levelText, "generic_level_complete_param", now);
    if (nextLevelButtonText)
        LocalizationExtensions::SetLocalizedText(*nextLevelButtonText, "generic_play_level", next);
}

void LevelCompletePopup::PlayWinSound() {
    PlayEffect(Nilo::Enums::SoundEffects::Won);
}

// With the streak counter hidden, the wheel comes at 2 s and the buttons at 2 + 5 = 7 s; with it
// shown, at 3 s and 8 s. Time spent in the streak popup is added on top.
Routine LevelCompletePopup::RewardSequence() {
    const bool streakShown = _Streak && _Streak->activeSelf();
    if (_Gacha) _Gacha->SetActive(true);
    co_await WaitSeconds(streakShown ? StreakWait : PlainWait);

    using Nilo::StreakManager;
    // A reached streak waits for its claim on any later day too, not only on the fifth day.
    if (StreakManager::IsStreakClaimable()) {
        auto registry = Nilo::ReferenceHolder::Instance();
        GameObject* streak = registry && registry->_StreakPopup
                                 ? registry->OpenPopupByPrefab(registry->_StreakPopup, true, 0.8f, -1)
                                 : nullptr;
        if (streak) {
            // The Ref tests false once the streak popup is destroyed, and that ends the wait. The
            // function is a local of the routine, so it lives on while the routine is suspended.
            const std::function<bool()> gone = [alive = Ref<GameObject>(streak)] { return !alive; };
            co_await WaitUntil(gone);
        }
    }

    if (_Wheel) {
        _Wheel->SetActive(true);
        _WheelScript = _Wheel->GetComponent<Nilo::LevelCompleteWheel>();
    }
    co_await WaitSeconds(WheelWait);

    // Asked only after the wheel's wait, so a box that becomes ready during it counts. When one is
    // ready the next and bonus buttons stay hidden until the box is opened, which reaches
    // OnLuckyBoxOpening through the callback.
    if (!Nilo::LevelCompleteWheel::LuckyBoxReady()) {
        ShowNextButtons();
    } else if (gachaButton) {
        gachaButton->SetActive(true);
        luckyBoxWaiting_ = true;
        Nilo::LuckyBoxGiftUI::callback = [self = Ref<LevelCompletePopup>(this)] {
            if (!self) return;
            // Cleared first, as the callback has now been used: a later OnDisable then leaves
            // alone whatever has been stored since.
            self->luckyBoxWaiting_ = false;
            self->OnLuckyBoxOpening();
        };
    }
}

void LevelCompletePopup::ShowNextButtons() {
    if (nextLevelButton) nextLevelButton->SetActive(true);
    if (_RV) _RV->gameObject()->SetActive(true);
}

void LevelCompletePopup::OnLuckyBoxOpening() {
    if (_WheelScript) _WheelScript->UpdateWheel(true);
    if (gachaButton) gachaButton->SetActive(false);
    ShowNextButtons();
}

// Runs from the ad's callback. The bonus button goes away after one use, and the next button moves
// from x = -250 to 0 because it now stands alone.
void LevelCompletePopup::OnBonusSpin() {
    auto wheel = _WheelScript ? _WheelScript
                              : Ref<Nilo::LevelCompleteWheel>(FindObjectOfType<Nilo::LevelCompleteWheel>());
    if (wheel) wheel->Spin();
    if (_RV) _RV->gameObject()->SetActive(false);
    Place(nextLevelButton.get(), NextAlonePosition);
}

void LevelCompletePopup::BackToGameSelector() {
    Time::SetTimeScale(1);
    // The tea-shop day, this popup's screen over the hub, ends with it.
    if (auto day = Nilo::LevelController::Instance()) Destroy(day->gameObject());
    auto controller = Nilo::UIController::Instance();
    if (!controller) return;
    // On the map the selector can be switched to directly; from another scene the map has to be
    // loaded first.
    if (SceneManager::GetActiveScene().name() == "Map")
        controller->BackToGameSelector();
    else
        controller->LoadMapGameSelector();
}

void LevelCompletePopup::BackToDecoration() {
    if (auto controller = Nilo::UIController::Instance()) controller->LoadMapGameSelector();
}

void LevelCompletePopup::OnPlayNextClicked() {
    // Tested first because the tile game never sets gameType, which then still holds its default
    // and would be taken for a word puzzle.
    if (tileMatch) {
        BackToGameSelector();
        return;
    }
    if (Nilo::GameLevelController::IsLastLevelCompleted(gameType)) {
        // No level file follows: say so, and go back to the games.
        if (auto controller = Nilo::UIController::Instance()) {
            switch (gameType) {
                case MainGames::WordPuzzles:
                    controller->PlayWordPuzzles();
                    break;
                case MainGames::WordSearch:
                    controller->PlayWordSearch();
                    break;
                case MainGames::DailyPhrase:
                    controller->PlayDailyPhrase();
                    break;
                default:
                    break;
            }
        }
        BackToGameSelector();
        return;
    }
    // RestartGame reads gameType after this line, which relies on Destroy leaving the object
    // usable until the current call has ended.
    Destroy(gameObject());
    RestartGame();
}

// Starts the next level through the game's own controller. The popup is already on its way out, so
// when that controller is missing a warning is logged and the player stays where they are.
void LevelCompletePopup::RestartGame() {
    switch (gameType) {
        case MainGames::WordPuzzles: {
            auto game = GameController::Instance();
            if (game && game->CurrentActiveLevel && game->CurrentActiveLevel->levelData)
                game->PlayNextLevel(*game->CurrentActiveLevel);
            else
                Log::Warning("Level complete: no word-connect level to follow");
            return;
        }
        case MainGames::VodirivAdiro_Boba:
            // The next day is a new tea-shop screen.
            if (auto day = Nilo::LevelController::Instance())
                day->TryAgain(false);
            else
                Log::Warning("Level complete: no tea-shop day to follow");
            return;
        case MainGames::FrogSling:
            // The search takes in inactive objects as well, so a builder switched off behind the
            // popup is found.
            if (auto* builder = FindObjectOfType<Games::Sling::SegmentManager>(true))
                builder->ResetAndStartNewLevel();
            else
                Log::Warning("Level complete: there is no frog-sling level to follow");
            return;
        case MainGames::LilypadJump:
            if (auto* builder = FindObjectOfType<Games::Lilypad::LevelSpawner>(true))
                builder->ResetAndStartNewLevel();
            else
                Log::Warning("Level complete: there is no lilypad level to follow");
            return;
        case MainGames::WordSearch: {
            auto game = Vesko::WordSearch::GameManager::Instance();
            if (!game) {
                Log::Warning("Level complete: no word-search game to follow");
                return;
            }
            // A false answer is taken to mean that no level was started, so the player goes back
            // to the games instead of staying on the finished board.
            if (!game->StartLevel())
                if (auto controller = Nilo::UIController::Instance()) controller->LoadMapGameSelector();
            return;
        }
        case MainGames::DailyPhrase:
            if (auto game = Nilo::DailyPhrase::Instance())
                game->StartGame();
            else
                Log::Warning("Level complete: no daily phrase to follow");
            return;
        default:
            Log::Warning("Level complete: this game cannot start its next level yet");
            return;
    }
}

// Makes the hidden template and wires up its fields. Each Bind and Find below looks an object up
// by name or path, so a renamed child needs the same change there.
GameObject* LevelCompletePopup::Build(GameObject* parent) {
    using namespace Nilo::UiBuild;
    GameObject* root = Fill(parent, "LevelCompletePopup")->gameObject();
    root->AddComponent<CanvasGroup>();
    Cover(root, "Backdrop", Color{0.18f, 0.13f, 0.25f, 0.8f});
    // Nearly the screen's height: centred, so its close button stays whole at the top.
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, {1500, 1030})->gameObject();
    Label(frame, "Title", "", 72, {0, 405}, {1200, 110});
    Text* levelLine = Label(frame, "Level", "", 56, {0, 300}, {1200, 80});
    levelLine->SetColor(Nilo::RewardCounters::kInk);

    GameObject* streak = Nilo::StreakCounter::Build(frame, {-480, -150});
    streak->SetActive(false);
    // The lucky-box bar across from the streak counter: it fills by this win; the popup's own
    // lucky-box button opens a ready box.
    Nilo::LuckyBoxGiftUI* bar = Nilo::LuckyBoxGiftUI::Build(frame);
    GameObject* gacha = bar->gameObject();
    gacha->name = "Gacha";
    // Clear of the bonus wheel, which stands larger than the first.
    Place(gacha, {440, -150});
    gacha->transform.localScale = {0.55f, 0.55f, 1};
    // The whole bar is shrunk to 0.55, so its text is laid out larger to make up for it: the 760
    // units take up 418 on the frame, and size 50 looks like 27.5.
    if (auto* rect = RectTransform::Of(bar->_NextGiftText->gameObject())) rect->SetSizeDelta({760, 60});
    bar->_NextGiftText->SetFontSize(50);
    ShrinkToFit(bar->_NextGiftText.get());
    bar->_Animate = true;
    bar->_Delay = 0.25f;
    bar->_ShowGiftButtonAutomatically = false;
    bar->_HideGiftIfAvailable = false;
    bar->_GiftReady->gameObject()->SetActive(false);
    bar->_Play->gameObject()->SetActive(false);
    gacha->SetActive(false);

    GameObject* wheel = Nilo::LevelCompleteWheel::Build(frame);
    Place(wheel, {0, -10});
    wheel->transform.localScale = {0.62f, 0.62f, 1};

    GameObject* buttons = Nilo::UiBuild::Rect(frame, "Buttons", {0, -250}, {1200, 300})->gameObject();
    PushButton(buttons, "Next", "ui/button_green", NextPosition, {440, 130}, " ");
    PushButton(buttons, "BonusSpin", "ui/button_green", {250, -126.9f}, {440, 130}, " ");
    Localize(buttons->Find("BonusSpin/Text")->GetComponent<Text>(), "level_complete_bonus_spin");
    buttons->Find("BonusSpin")->AddComponent<Nilo::AdRewardButton>();
    // Sits in the middle, across both other buttons, which works because RewardSequence shows it
    // only while they are hidden: it spans -220 to 220, and they span -470 to -30 and 30 to 470.
    PushButton(buttons, "LuckyBox", "ui/button_green", {0, -126.9f}, {440, 130}, " ");
    Localize(buttons->Find("LuckyBox/Text")->GetComponent<Text>(), "level_complete_lucky_box");
    buttons->Find("LuckyBox")->SetActive(false);
    // Labels of other languages run longer: one line each, shrunk clear of the round ends.
    for (const char* button : {"Next/Text", "BonusSpin/Text", "LuckyBox/Text"})
        ShrinkToFit(buttons->Find(button)->GetComponent<Text>(), 40);
    PushButton(frame, "Back", "ui/button_close", {700, 470}, {110, 110});

    auto* popup = root->AddComponent<LevelCompletePopup>();
    popup->_ObjToDeactivate = root;
    popup->gameTitle = Bind<Text>(*root, "Frame/Title");
    popup->levelText = Bind<Text>(*root, "Frame/Level");
    popup->nextLevelButton = buttons->Find("Next");
    popup->nextLevelButtonText = Bind<Text>(*root, "Frame/Buttons/Next/Text");
    popup->_RV = Bind<Button>(*root, "Frame/Buttons/BonusSpin");
    popup->_Back = Bind<Button>(*root, "Frame/Back");
    popup->gachaButton = buttons->Find("LuckyBox");
    popup->_Streak = streak;
    popup->_Gacha = gacha;
    popup->_Wheel = frame->Find("Wheel");
    // StartShowing is what makes a popup visible, after it has set the alpha to 0 for the fade-in.
    root->SetActive(false);
    return root;
}

}  // namespace WordConnect
