#pragma once

#include <string>

#include "app/Enums.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "ui/AnimationParent.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Nilo {
class LevelCompleteWheel;
}

namespace WordConnect {

// The popup every main game ends a won level in: it names the game and the level, fills the
// lucky-box bar, brings up the streak prize on the day it is won, spins the prize wheel once for
// free and then offers the next level with a bonus spin paid by a rewarded ad (or the lucky box
// when one is ready). The endless tile game opens it without level data.
class LevelCompletePopup : public Nilo::AnimationParent {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float StreakWait = 3;
    static constexpr float PlainWait = 2;
    static constexpr float WheelWait = 5;
    static constexpr engine::Vec2 NextPosition{-250, -126.9f};
    static constexpr engine::Vec2 NextAlonePosition{0, -126.9f};

    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> nextLevelButtonText;
    engine::Ref<engine::Text> gameTitle;
    engine::Ref<engine::GameObject> nextLevelButton;
    engine::Ref<engine::Button> _RV;
    engine::Ref<engine::Button> _Back;
    engine::Ref<engine::GameObject> gachaButton;
    engine::Ref<engine::GameObject> _Streak;
    engine::Ref<engine::GameObject> _Gacha;
    engine::Ref<engine::GameObject> _Wheel;

    Nilo::Enums::MainGames gameType = Nilo::Enums::MainGames::WordPuzzles;
    bool tileMatch = false;
    int level = 0;
    engine::Ref<Nilo::LevelCompleteWheel> _WheelScript;

    // The way a game opens it: the registry's template under `parent` (a canvas of the game's
    // scene), kept in the registry's slot, last among its siblings, shown for the level just won.
    static LevelCompletePopup* Open(engine::GameObject* parent, int levelCompleted,
                                    Nilo::Enums::MainGames game);
    // The whole screen of the canvas `inside` draws on (a game's panel may be smaller than it,
    // under the screen's top bar): where a game opens the popup over everything of its scene.
    static engine::GameObject* ScreenOf(engine::GameObject* inside);
    // The tile game's popup, without level data.
    static LevelCompletePopup* OpenTileMatch(engine::GameObject* parent);

    void OnShowing(int levelCompleted, Nilo::Enums::MainGames game);
    void OnShowing();
    void OnPlayNextClicked();
    void BackToGameSelector();
    void BackToDecoration();
    // Run by the lucky-box button just before it opens the box.
    void OnLuckyBoxOpening();
    // The lucky-box button: the progress bar's gift-ready action, on the hub.
    void OpenLuckyBox();

    // The template under `parent`, hidden.
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    static LevelCompletePopup* Instantiate(engine::GameObject* parent);
    void StartShowing();
    engine::Routine RewardSequence();
    void ShowNextButtons();
    void OnBonusSpin();
    void RestartGame();
    void PlayWinSound();

    bool sequenceStarted_ = false;
    bool luckyBoxWaiting_ = false;
};

}  // namespace WordConnect
