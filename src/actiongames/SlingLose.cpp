#include "actiongames/SlingLose.h"

#include <array>

#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SlingController.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/UIController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/system/Log.h"
#include "player/GameLevelController.h"
#include "player/UserFunctions.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"

namespace Games::Sling {

using namespace engine;
using Nilo::Enums::MainGames;

SlingLose::Lines SlingLose::LinesFor(float progress) {
    if (progress < 0.4f) return {"generic_uh_oh", "generic_keep_trying"};
    if (progress < 0.7f) return {"generic_halfway", "generic_dont_stop_now"};
    return {"generic_dont_stop_now", "generic_so_close"};
}

bool SlingLose::JumpingGame() const {
    return _GameType == MainGames::FrogSling || _GameType == MainGames::LilypadJump;
}

int SlingLose::Level() const {
    return Nilo::GameLevelController::GetLevel(_GameType);
}

float SlingLose::Progress() const {
    if (_GameType == MainGames::FrogSling)
        if (auto* builder = FindObjectOfType<SegmentManager>(true)) return builder->GetMaxProgress();
    return 0;
}

void SlingLose::Awake() {
    if (auto placements = Nilo::Config::Placements::GetPlacementMainGame(_GameType))
        ad_placement_continue = std::string((*placements)[1]);
    if (_StartOverBtn) _StartOverBtn->onClick.AddListener(*this, [this] { StartOver(); });
    if (_ContinueBtn) _ContinueBtn->onClick.AddListener(*this, [this] { ContinueGame(); });
}

void SlingLose::SetButtonsOn(bool on) {
    if (_StartOverBtn) _StartOverBtn->SetInteractable(on);
    if (_ContinueBtn) _ContinueBtn->SetInteractable(on);
}

void SlingLose::OnEnable() {
    if (auto* group = GetComponent<CanvasGroup>()) group->SetAlpha(1);
    SetButtonsOn(true);
    const int level = Level();
    const std::string game(EnumNames<MainGames>::ToName(_GameType));
    Services::Analytics::Analytics::LogEventWithParams("screen_try_again",
                                                       {{"game", game}, {"level", level}});
    if (_LevelText) {
        const std::array<std::string, 1> args{std::to_string(level)};
        Nilo::LocalizationExtensions::SetLocalizedText(*_LevelText, "generic_level", args);
    }
    if (_SliderLevel1) _SliderLevel1->SetText(std::to_string(level));
    if (_SliderLevel2) _SliderLevel2->SetText(std::to_string(level + 1));
    const float progress = Progress();
    if (_Slider) _Slider->SetValue(progress);
    const Lines lines = LinesFor(progress);
    if (_ProgressText) Nilo::LocalizationExtensions::SetLocalizedText(*_ProgressText, lines.progress);
    if (_DescriptionText)
        Nilo::LocalizationExtensions::SetLocalizedText(*_DescriptionText, lines.description);
}

void SlingLose::StartOver() {
    // One tap, one rebuild: both buttons wait until the screen shows again.
    SetButtonsOn(false);
    const std::string game(EnumNames<MainGames>::ToName(_GameType));
    Ref<SlingLose> self(this);
    Nilo::UserFunctions::UserLostLevel(
        _GameType,
        [self] {
            if (!self) return;
            if (auto* group = self->GetComponent<CanvasGroup>())
                DOFade(*group, 0, 0.25f).SetTarget(self.get()).OnComplete([self] {
                    if (self) self->gameObject()->SetActive(false);
                });
            else
                self->gameObject()->SetActive(false);
            if (self->_GameType == MainGames::FrogSling)
                if (auto* builder = FindObjectOfType<SegmentManager>(true)) builder->ResetAndStartNewLevel();
        },
        Ref<Object>(this));
    Services::Analytics::Analytics::LogEventWithParams("tap_start_over_game",
                                                       {{"game", game}, {"level", Level()}});
}

void SlingLose::ContinueGame() {
    const std::string game(EnumNames<MainGames>::ToName(_GameType));
    Services::Analytics::Analytics::LogEventWithParams("tap_continue_game",
                                                       {{"game", game}, {"level", Level()}});
    auto* ad = _ContinueBtn ? _ContinueBtn->gameObject()->GetComponent<Nilo::AdRewardButton>() : nullptr;
    if (!ad) return;
    SetButtonsOn(false);
    Ref<SlingLose> self(this);
    auto paid = std::make_shared<bool>(false);
    const bool started = ad->HandleRewardAd(
        ad_placement_continue,
        [self, paid](const auto&) {
            *paid = true;
            if (!self) return;
            self->gameObject()->SetActive(false);
            if (self->_GameType == MainGames::FrogSling)
                if (auto* frog = FindObjectOfType<Nilo::BonusGame::Sling::SlingController>(true))
                    frog->Continue();
        },
        [self, paid](const auto&) {
            // Closed without paying: the screen stays, and so must its buttons.
            if (self && !*paid) self->SetButtonsOn(true);
        });
    if (!started) SetButtonsOn(true);
}

void SlingLose::BackToGameSelector(bool showAd) {
    if (!showAd) {
        GoBack();
        return;
    }
    Ref<SlingLose> self(this);
    Nilo::UserFunctions::UserLostLevel(
        _GameType,
        [self] {
            if (self) self->GoBack();
        },
        Ref<Object>(this));
}

void SlingLose::GoBack() {
    if (SceneManager::GetActiveScene().name() == Nilo::Config::Scenes::mapScene) return;
    if (auto controller = Nilo::UIController::Instance())
        controller->LoadMapGameSelector();
    else
        Log::Warning("Lose screen: there is no hub to go back to");
}

}  // namespace Games::Sling
