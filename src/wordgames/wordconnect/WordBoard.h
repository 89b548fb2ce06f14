#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/tween/AnimationCurve.h"
#include "platform/engine/ui/UiEvent.h"
#include "wordgames/wordconnect/LevelSaveData.h"
#include "wordgames/wordconnect/WordBoardCell.h"
#include "wordgames/wordconnect/WordData.h"

namespace WordConnect {

// The base of the board views: how cells change state on screen, and the shake of a word.
class WordBoard : public engine::Component {
public:
    bool animateInCells = true;
    float animationDuration = 0.5f;
    float delayBetweenCells = 0.01f;
    engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    engine::UiEvent<int, int> OnWordBoardCellClicked;

    virtual void Initialize() {}
    virtual void Setup(const ActiveLevel& level) = 0;
    virtual void Clear() {}
    virtual std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) = 0;
    virtual void ShowWord(const WordData& word) { ShowWord(word, true, true); }
    virtual void ShowLetterForHint(const WordData& word, int letterIndex) {
        ShowLetterForHint(word, letterIndex, true, true);
    }
    virtual void ShakeWord(const WordData& word);

    // Cell k of the word turns Found k x delayBetweenCells after the call.
    void ShowWord(const WordData& word, bool animate, bool awardCoins);
    void ShowLetterForHint(const WordData& word, int letterIndex, bool animate, bool awardCoins);

    // A Found cell never changes again; otherwise the new state, animated from the old one when
    // both animate and animateInCells hold.
    void SetWordBoardState(WordBoardCell& cell, WordBoardCell::State state, bool animate, float startDelay);

private:
    void Animate(WordBoardCell& cell, WordBoardCell::State from, WordBoardCell::State to, float startDelay);
    engine::Routine Shake(std::vector<engine::Ref<WordBoardCell>> cells, bool alongY);
};

}  // namespace WordConnect
