/*
 * Moves board cells from one state to the next, with or without animation, and shakes a word. A
 * derived board supplies a word's cells in letter order, with null where there is none.
 * SetWordBoardState gives a cell its final look at once, and Animate then plays the change in from
 * the state it had before. Shake is a coroutine that moves the cell objects in short steps.
 */
#include "wordgames/wordconnect/WordBoard.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "wordgames/wordconnect/UIAnimation.h"

namespace WordConnect {

using namespace engine;
using State = WordBoardCell::State;

void WordBoard::ShowWord(const WordData& word, bool animate, bool /*awardCoins*/) {
    auto cells = GetWordGridCells(word);
    // A null cell is skipped but keeps its place in the delay, so letter index 3 starts after
    // three delays in any case.
    for (int k = 0; k < static_cast<int>(cells.size()); ++k)
        if (cells[k]) SetWordBoardState(*cells[k], State::Found, animate, delayBetweenCells * k);
}

void WordBoard::ShowLetterForHint(const WordData& word, int letterIndex, bool animate, bool /*awardCoins*/) {
    auto cells = GetWordGridCells(word);
    if (letterIndex < 0 || letterIndex >= static_cast<int>(cells.size()) || !cells[letterIndex]) return;
    SetWordBoardState(*cells[letterIndex], State::Hint, animate, 0);
}

void WordBoard::SetWordBoardState(WordBoardCell& cell, State state, bool animate, float startDelay) {
    if (cell.CurrentState == State::Found) return;
    // Read before SetState overwrites it, because Animate chooses by the old state.
    const State from = cell.CurrentState;
    cell.SetState(state);
    if (animate && animateInCells) Animate(cell, from, state, startDelay);
}

void WordBoard::Animate(WordBoardCell& cell, State from, State to, float startDelay) {
    auto play = [&](UIAnimation* animation) {
        // The factories may hand back an animation used before, so its settings are written again
        // before Play.
        animation->style = UIAnimation::Style::Custom;
        animation->animationCurve = animationCurve;
        animation->startDelay = startDelay;
        animation->Play();
    };
    GameObject* letter = cell.letterText ? cell.letterText->gameObject() : nullptr;
    GameObject* background = cell.letterBackground ? cell.letterBackground->gameObject() : nullptr;
    const float d = animationDuration;
    // From Blank the letter fades and grows in, and the background joins only for Found. From Hint
    // the letter is already visible, so just the background and text colour change. Hint to Hint
    // plays nothing.
    if (from == State::Blank && letter) {
        play(UIAnimation::Alpha(*letter, 0, 1, d));
        play(UIAnimation::ScaleX(*letter, 0, 1, d));
        play(UIAnimation::ScaleY(*letter, 0, 1, d));
        if (to == State::Found && background) play(UIAnimation::Alpha(*background, 0, 1, d));
    } else if (from == State::Hint && to == State::Found) {
        if (background) play(UIAnimation::Alpha(*background, 0, 1, d));
        if (cell.letterText)
            play(UIAnimation::Color(*cell.letterText, cell.normalTextColor, cell.foundTextColor, d));
    }
}

void WordBoard::ShakeWord(const WordData& word) {
    std::vector<Ref<WordBoardCell>> cells;
    for (WordBoardCell* cell : GetWordGridCells(word)) cells.emplace_back(cell);
    // A word shakes across its reading direction: horizontal words up and down, vertical ones
    // sideways.
    StartRoutine(Shake(std::move(cells), !word.IsVerticalOnBoard));
}

Routine WordBoard::Shake(std::vector<Ref<WordBoardCell>> cells, bool alongY) {
    constexpr float kAmount = 10, kStep = 0.05f;
    constexpr int kSteps = 5;
    float direction = 1;
    for (int step = 0; step < kSteps; ++step) {
        for (int k = 0; k < static_cast<int>(cells.size()); ++k) {
            if (!cells[k]) continue;
            // The first cell goes to 10, -10, 10, -10 and its neighbour the opposite way. The
            // fifth step brings both back to 0, the rest position.
            const float offset = step == kSteps - 1 ? 0 : kAmount * direction * (k % 2 == 0 ? 1 : -1);
            GameObject& target = *cells[k]->gameObject();
            UIAnimation* move = alongY ? UIAnimation::PositionY(target, offset, kStep)
                                       : UIAnimation::PositionX(target, offset, kStep);
            move->style = UIAnimation::Style::Linear;
            move->startDelay = 0;
            move->Play();
        }
        direction = -direction;
        co_await WaitSeconds(kStep);
    }
}

}  // namespace WordConnect
