#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/Component.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace Games::Sling {

// The lose screen of both jumping games: how far the player got, start over, continue after a
// rewarded ad, or back to the game selector.
class SlingLose : public engine::Component {
public:
    Nilo::Enums::MainGames _GameType = Nilo::Enums::MainGames::FrogSling;
    engine::Ref<engine::Text> _LevelText, _SliderLevel1, _SliderLevel2, _ProgressText, _DescriptionText;
    engine::Ref<engine::Slider> _Slider;
    engine::Ref<engine::Button> _StartOverBtn, _ContinueBtn;
    std::string ad_placement_continue;

    struct Lines {
        const char* progress;
        const char* description;
    };
    static Lines LinesFor(float progress);
    // The screen for `game` under `canvas`, hidden.
    static SlingLose* Build(engine::GameObject* canvas, Nilo::Enums::MainGames game);
    // A progress bar of the jumping games.
    static engine::Slider* ProgressBar(engine::GameObject* parent, engine::Vec2 at, engine::Vec2 size);

    void BackToGameSelector(bool showAd);
    void GoBack();
    void StartOver();
    void ContinueGame();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    int Level() const;
    float Progress() const;
    void SetButtonsOn(bool on);
    bool JumpingGame() const;
};

}  // namespace Games::Sling
