#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "wordgames/dailyphrase/DailyProgress.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class VerticalLayoutGroup;
}  // namespace engine

namespace Nilo {

class AdRewardButton;
class DailyPhraseAnimation;
class LeafFall;

// The daily phrase: the phrase of the stored level is shown as rows of blank tiles; each letter
// guessed on the A-Z keyboard is revealed wherever it occurs, each wrong one costs a petal of the
// flower, and the fifth lost petal loses the phrase. Hints are paid in clovers (one letter also
// by a rewarded ad); a lost phrase can be retried by a rewarded ad; a won phrase pays clovers and
// leads to the shared level-complete popup.
class DailyPhrase : public SingletonComponent<DailyPhrase> {
public:
    static constexpr int Petals = 5;
    static constexpr int LastLevel = 448;
    static constexpr float LoseDelay = 1.5f;
    static constexpr float WinDelay = 3;
    static constexpr float WinSlide = -300;
    // After a retry's ad closes unpaid, the reward may still come; only then does the player go
    // home.
    static constexpr float LateRewardSeconds = 1;
    static inline const engine::Color RevealedColor{0.9607843f, 0.8509804f, 0.5411f, 1};
    static inline const engine::Color OfferedColor{1, 235.0f / 255, 4.0f / 255, 1};

    // Scene settings.
    std::string _DailyPhraseTextAsset;
    engine::Prefab _Space;
    engine::Prefab _LetterPhrase;
    engine::Prefab _Group;
    engine::Ref<engine::RectTransform> _PhraseContainer;
    engine::Ref<engine::RectTransform> _CompletePhraseContainer;
    std::vector<engine::Ref<engine::Button>> _Letters;
    std::vector<engine::Ref<engine::GameObject>> _Petals;
    engine::Ref<DailyPhraseAnimation> _CompletePhrasePopup;
    engine::Ref<DailyPhraseAnimation> _DailyPhraseLost;
    engine::Ref<engine::GameObject> _DailyPhraseFade;
    engine::Ref<engine::GameObject> _Tutorial;
    engine::Ref<engine::Text> _Definition;
    engine::Ref<engine::Text> _LoseDescription;
    engine::Ref<engine::GameObject> _RV;
    engine::Ref<engine::GameObject> _CostHint;
    engine::Ref<engine::GameObject> _Overlayer;
    engine::Ref<engine::GameObject> _ContinueRV;
    engine::Ref<engine::GameObject> _BullseyeOverlayer;
    engine::Ref<engine::GameObject> _MultiCostHint;
    engine::Ref<engine::GameObject> _BullseyeCostHint;
    engine::Ref<engine::GameObject> _MouthHappy;
    engine::Ref<engine::GameObject> _MouthSad;
    engine::Ref<engine::GameObject> _Rainbow;
    engine::Ref<engine::GameObject> _Drops;
    engine::Prefab _Splash;
    engine::Ref<engine::GameObject> _Sparkle;
    engine::Ref<engine::GameObject> _SideButtons;
    engine::Ref<engine::GameObject> _MainPanel;
    engine::Ref<engine::GameObject> _Keyboard;
    engine::Ref<engine::Text> _CostHintPrice, _MultiCostHintPrice, _BullseyeCostHintPrice;

    // State.
    std::vector<engine::Ref<engine::GameObject>> tiles;
    std::string phrase;
    int success = 0;
    int petal = 0;
    int spaces = 0;
    int incorrectGuesses = 0;
    int dailyPhraseAttempting = 0;
    int phraseLengthToWin = 0;
    std::unique_ptr<DailyProgress> dailyProgress;
    bool won = false;
    int hintCost = -1;
    bool PlayerSelectingHint = false;

    // The start of a visit or of the next phrase: the tutorial panel on the first phrase, else
    // the phrase itself.
    void StartGame();
    // Sets the phrase of the stored level up.
    void Setup();
    void CheckLetter(const std::string& letter, engine::Button* key, bool losePetals);
    void HintCost();
    void HintAd();
    void Hint2();
    void MultiHintCost();
    void TogglePlayerSelectingHint(int cost);
    void Continue();
    void GoHome();
    void LogLose();
    void Next();
    void CreateSplash(engine::RectTransform& at);
    bool LevelStarted() const;
    void IncreaseDailyPhraseIndex();
    // Keys A-Z still on the keyboard.
    bool KeyShown(char letter) const;
    engine::Button* Key(char letter) const;

    // Tile layout of a phrase: the tile edge, the rows (each a list of words) and the gaps.
    struct Layout {
        float edge = 0;
        float rowHeight = 0;
        int capacity = 0;
        std::vector<std::vector<std::string>> rows;
        int spaces = 0;
    };
    static Layout LayOut(const std::string& phrase, bool firstPhrase, bool finished);

    // The phrases the shipped table holds (counted once).
    static int ShippedPhraseCount();
    // The daily-phrase game, as the word scene instantiates it.
    static engine::GameObject* BuildTemplate(engine::GameObject* parent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void HintButton();
    void ShowTopBar(bool shown);
    void ResetPetals();
    void LosePetals();
    void Lose();
    void Win();
    void GiveLives();
    void RVReward(const std::string& type);
    // Presses the first shown key in A-Z order whose letter the phrase holds; false when none.
    bool PressFirstHintLetter();
    void StartSelectingHint();
    void EndSelectingHint();
    void BuildRows(engine::RectTransform& container, const Layout& layout, bool finished);
    void RevealTile(engine::GameObject& tile, bool animate);
    void RegisterProgress();
    void TopUpForHintTutorial();
    void OpenWinPopup();
    void OpenLosePopup();

    // Where the phrase stands while it is played (the win slides it down from here).
    engine::Vec2 phraseHome_{};
    // Per tile: its letter is shown.
    std::vector<bool> revealed_;
    engine::Subscription currencyChanged_;
    engine::TweenHandle pulse_;
    bool registered_ = false;
    bool retryRewarded_ = false;
    engine::Ref<AdRewardButton> retryAd_;
    engine::Ref<AdRewardButton> hintAd_;
};

}  // namespace Nilo
