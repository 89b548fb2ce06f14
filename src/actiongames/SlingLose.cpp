/*
 * Shows the try-again screen of the two frog jumping games and carries out the player's choice.
 * Build lays out the widgets, binds them and leaves the screen hidden; each activation then runs
 * OnEnable, which fills in level, progress and texts. Starting over and going back pass through
 * UserLostLevel and act in its callback, while continuing depends on a rewarded ad. Those
 * callbacks can come after the screen is gone, so they hold a Ref and test it first. The buttons
 * are switched off while a choice is pending.
 */
#include "actiongames/SlingLose.h"

#include <array>

#include "actiongames/lilypad/LevelSpawner.h"
#include "actiongames/lilypad/Player.h"
#include "actiongames/sling/SegmentManager.h"
#include "actiongames/sling/SlingController.h"
#include "app/Config.h"
#include "app/LocalizationExtensions.h"
#include "app/UIController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "player/GameLevelController.h"
#include "player/UserFunctions.h"
#include "services/AdRewardButton.h"
#include "services/Analytics.h"
#include "ui/UiBuild.h"

namespace Games::Sling {

using namespace engine;
using Nilo::Enums::MainGames;

namespace {

// An empty key leaves the label blank and without a localization key. Build relies on this for the
// texts that OnEnable writes later.
Text* Caption(GameObject* parent, std::string name, std::string key, float size, Vec2 at, Vec2 box) {
    Text* text = Nilo::UiBuild::Label(parent, std::move(name), "", size, at, box);
    if (!key.empty()) Nilo::UiBuild::Localize(text, std::move(key));
    return text;
}

}  // namespace

// Each limit belongs to the band above it: 0.39 gets the first pair, 0.4 the second and 0.7 the
// last.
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

// Asks the level builder of the current game. Any other game, or a builder that is not found,
// gives 0, which leads to the first pair in LinesFor.
float SlingLose::Progress() const {
    if (_GameType == MainGames::FrogSling)
        if (auto* builder = FindObjectOfType<SegmentManager>(true)) return builder->GetMaxProgress();
    if (_GameType == MainGames::LilypadJump)
        if (auto* builder = FindObjectOfType<Lilypad::LevelSpawner>(true)) return builder->GetMaxProgress();
    return 0;
}

void SlingLose::Awake() {
    // The second placement of the game is the one for continuing. A game without placements leaves
    // the member as it was.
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
    // StartOver fades the group to 0 and switches the buttons off. Without these two resets the
    // screen would come back invisible and dead to taps.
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
    // The bar runs from this level to the next, so level 7 shows 7 and 8 at its ends.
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
    // The callback and the fade may outlive this screen, so they hold a Ref that can be tested
    // instead of a bare this.
    Ref<SlingLose> self(this);
    Nilo::UserFunctions::UserLostLevel(
        _GameType,
        [self] {
            if (!self) return;
            // The fade needs a CanvasGroup; without one the screen is hidden at once. The new
            // level is built below without waiting for the 0.25 s fade, so it is already there as
            // the screen clears.
            if (auto* group = self->GetComponent<CanvasGroup>())
                DOFade(*group, 0, 0.25f).SetTarget(self.get()).OnComplete([self] {
                    // Tested again, because the screen may have been destroyed during the fade.
                    if (self) self->gameObject()->SetActive(false);
                });
            else
                self->gameObject()->SetActive(false);
            if (self->_GameType == MainGames::FrogSling)
                if (auto* builder = FindObjectOfType<SegmentManager>(true)) builder->ResetAndStartNewLevel();
            if (self->_GameType == MainGames::LilypadJump)
                if (auto* builder = FindObjectOfType<Lilypad::LevelSpawner>(true))
                    builder->ResetAndStartNewLevel();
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
    // Without an ad button the tap is only logged. Returning before the buttons are switched off
    // leaves them usable.
    if (!ad) return;
    // Off before the ad is requested, so a second tap cannot ask for another. They come back if
    // the ad does not start or closes unpaid; after a paid one the screen hides, and OnEnable
    // restores them at its next showing.
    SetButtonsOn(false);
    Ref<SlingLose> self(this);
    // Both callbacks outlive this call, so they share the flag on the heap. It tells the closing
    // callback whether the reward came first.
    auto paid = std::make_shared<bool>(false);
    const bool started = ad->HandleRewardAd(
        ad_placement_continue,
        [self, paid](const auto&) {
            *paid = true;
            // The flag is set before this test, so the payment is recorded even if the screen has
            // gone.
            if (!self) return;
            self->gameObject()->SetActive(false);
            if (self->_GameType == MainGames::FrogSling)
                if (auto* frog = FindObjectOfType<Nilo::BonusGame::Sling::SlingController>(true))
                    frog->Continue();
            if (self->_GameType == MainGames::LilypadJump)
                if (auto* frog = FindObjectOfType<Lilypad::Player>(true)) frog->Continue();
        },
        [self, paid](const auto&) {
            // Closed without paying: the screen stays, and so must its buttons.
            if (self && !*paid) self->SetButtonsOn(true);
        });
    // No ad is showing in this case, so the buttons are restored here instead of in the closing
    // callback.
    if (!started) SetButtonsOn(true);
}

// With showAd the way back runs through UserLostLevel and GoBack waits for its callback; without
// it the screen goes back at once. The Back button passes true.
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
    // Already in the hub's scene, so there is nothing to load.
    if (SceneManager::GetActiveScene().name() == Nilo::Config::Scenes::mapScene) return;
    if (auto controller = Nilo::UIController::Instance())
        controller->LoadMapGameSelector();
    else
        Log::Warning("Lose screen: there is no hub to go back to");
}

// The slider is inset by 10 at each side and 8 at top and bottom: a 640 by 56 frame holds a 620 by
// 40 bar.
Slider* SlingLose::ProgressBar(GameObject* parent, Vec2 at, Vec2 size) {
    using namespace Nilo::UiBuild;
    GameObject* bar = Picture(parent, "Bar", "title/loading_bar_frame", at, size)->gameObject();
    GameObject* sliderObject =
        Nilo::UiBuild::Rect(bar, "Slider", {0, 0}, {size.x - 20, size.y - 16})->gameObject();
    Image* fill = Picture(sliderObject, "Fill", "title/loading_bar_fill", {0, 0}, {size.x - 20, size.y - 16});
    // The slider sets the fill's anchors; the fill itself adds nothing to them.
    RectTransform* fillRect = RectTransform::Of(fill->gameObject());
    // Anchored to the left edge at full height, which is an empty bar. With a zero size delta and
    // offset, the fill is exactly as wide as the span between its anchors.
    fillRect->SetAnchors({0, 0}, {0, 1});
    fillRect->SetSizeDelta({0, 0});
    fillRect->SetAnchoredPosition({0, 0});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetFillRect(fillRect);
    // The bar only displays progress; the player must not be able to drag it.
    slider->SetInteractable(false);
    return slider;
}

SlingLose* SlingLose::Build(GameObject* canvas, MainGames game) {
    using namespace Nilo::UiBuild;
    GameObject* root = Fill(canvas, "SlingLose")->gameObject();
    // OnEnable and StartOver look for this group on the same object to reset and fade the whole
    // screen.
    root->AddComponent<CanvasGroup>();
    Cover(root, "Backdrop", Color{0.18f, 0.13f, 0.25f, 0.75f});
    GameObject* frame = Picture(root, "Frame", "sling/lose_panel", {0, 0}, {1100, 820})->gameObject();
    Caption(frame, "Progress", "", 84, {0, 300}, {900, 110});
    Caption(frame, "Description", "", 52, {0, 190}, {900, 80});
    Picture(frame, "SadFrog", "sling/lose_frog", {0, 30}, {240, 200});
    Caption(frame, "Level", "", 44, {0, -110}, {600, 60});
    Slider* slider = SlingLose::ProgressBar(frame, {0, -180}, {640, 56});
    Caption(frame, "Level1", "", 40, {-370, -180}, {100, 60});
    Caption(frame, "Level2", "", 40, {370, -180}, {100, 60});
    Button* startOver = PushButton(frame, "StartOver", "ui/button_green", {-230, -320}, {400, 120}, " ");
    Localize(frame->Find("StartOver/Text")->GetComponent<Text>(), "generic_start_over");
    Button* again = PushButton(frame, "Continue", "ui/button_green", {230, -320}, {400, 120}, " ");
    Localize(frame->Find("Continue/Text")->GetComponent<Text>(), "generic_continue");
    for (const char* button : {"StartOver/Text", "Continue/Text"})
        Nilo::UiBuild::ShrinkToFit(frame->Find(button)->GetComponent<Text>(), 40);
    Picture(again->gameObject(), "Ad", "ui/ad_badge", {170, 50}, {80, 80});
    // It must sit on the Continue button itself, since ContinueGame looks for it there.
    again->gameObject()->AddComponent<Nilo::AdRewardButton>();
    Button* back = PushButton(frame, "Back", "ui/button_close", {500, 360}, {110, 110});

    auto* lose = root->AddComponent<SlingLose>();
    // This choice decides whose level is shown, where progress is read and which game is restarted
    // or continued.
    lose->_GameType = game;
    // Bound by object name, so these names must match the ones given to the captions above.
    lose->_ProgressText = Bind<Text>(*frame, "Progress");
    lose->_DescriptionText = Bind<Text>(*frame, "Description");
    lose->_LevelText = Bind<Text>(*frame, "Level");
    lose->_SliderLevel1 = Bind<Text>(*frame, "Level1");
    lose->_SliderLevel2 = Bind<Text>(*frame, "Level2");
    lose->_Slider = Ref<Slider>(slider);
    lose->_StartOverBtn = Ref<Button>(startOver);
    lose->_ContinueBtn = Ref<Button>(again);
    back->onClick.AddListener(*lose, [self = Ref<SlingLose>(lose)] {
        if (self) self->BackToGameSelector(true);
    });
    // Left hidden so that switching it on later triggers OnEnable, which reads the level and
    // progress of that moment.
    root->SetActive(false);
    return lose;
}

}  // namespace Games::Sling
