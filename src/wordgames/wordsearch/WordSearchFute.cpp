/*
 * Runs a short lesson over the grid: a looping hand shows a drag while the cat speaks the step's
 * text. Start restores the step from the preferences, shows it and only then subscribes to the
 * grid's two events. A selection in progress pauses the hand; its result either moves to the next
 * step, ends the lesson or restarts the hand. The sequence therefore has to stay alive while
 * paused, since its state tells OnWordSelected what to do.
 */
#include "wordgames/wordsearch/WordSearchFute.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/PlayerPrefs.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordgames/wordsearch/GameManager.h"
#include "wordgames/wordsearch/InfoCat.h"

namespace Vesko::WordSearch {

using namespace engine;

// Steps 0 to 2 use texts 2 to 4; any other value, including the closing step 3, uses text 1.
const char* WordSearchFute::StepText(int step) {
    switch (step) {
        case 0:
            return "word_search_tut_2";
        case 1:
            return "word_search_tut_3";
        case 2:
            return "word_search_tut_4";
        default:
            return "word_search_tut_1";
    }
}

namespace {

void Say(const char* key) {
    if (auto game = GameManager::Instance(); game && game->_InfoCat) game->_InfoCat->SetText(key);
}

CharacterGrid* Grid() {
    auto game = GameManager::Instance();
    return game ? game->characterGrid.get() : nullptr;
}

}  // namespace

void WordSearchFute::Start() {
    index = PlayerPrefs::GetInt(IndexKey, 0);
    // A stored 3 passes this test and goes through ShowStep, which says the closing text and
    // removes the lesson; higher values leave silently.
    if (index > 3) {
        Remove();
        return;
    }
    ShowStep();
    // ShowStep may have removed the lesson already, and then it must not listen to the grid.
    if (removed_) return;
    if (CharacterGrid* grid = Grid()) {
        started_ = grid->OnSelectedLettersUpdatedEvent.Subscribe([this] { OnSelectionStarted(); });
        selected_ = grid->OnWordSelectedEvent.Subscribe([this](bool found) { OnWordSelected(found); });
    }
}

void WordSearchFute::ShowStep() {
    // The previous loop has to end first, or two sequences would move the same hand.
    sequence_.Kill();
    Say(StepText(index));
    if (index >= 3) {
        Remove();
        return;
    }
    CharacterGrid* grid = Grid();
    auto* hand = _Fade ? RectTransform::Of(_Fade->gameObject()) : nullptr;
    if (!grid || !hand) return;
    const auto [from, to] = grid->GetWordPosition(0);
    GameObject* handObject = _Fade->gameObject();
    sequence_ =
        Tween::Sequence()
            .AppendCallback([fade = Ref<CanvasGroup>(_Fade.get()), rect = Ref<RectTransform>(hand), from] {
                if (rect) rect->SetAnchoredPosition(from);
                if (fade) fade->SetAlpha(0);
            })
            .Append(DOFade(*_Fade, 1, 0.5f))
            .Append(DOAnchorPos(*hand, to, 2).SetEase(Ease::Linear))
            .Append(DOFade(*_Fade, 0, 0.5f));
    sequence_.SetLoops(-1).SetTarget(handObject);
}

void WordSearchFute::OnSelectionStarted() {
    if (sequence_.IsPlaying()) {
        // Paused rather than killed, so that OnWordSelected can restart the same sequence after a
        // miss.
        sequence_.Pause();
        fade_.Kill();
        if (_Fade) fade_ = DOFade(*_Fade, 0, 0.1f).SetTarget(_Fade->gameObject());
    }
}

// Starting at 0, the first two found words move to steps 1 and 2, each saved; the third saves 3,
// says the closing text and removes the lesson. A miss restarts the hand only if the selection had
// paused it.
void WordSearchFute::OnWordSelected(bool found) {
    if (!sequence_.IsActive()) return;
    if (found && index < 2) {
        ++index;
        ShowStep();
        Save(index);
    } else if (found && index == 2) {
        Save(3);
        Say(StepText(3));
        Remove();
    } else if (!sequence_.IsPlaying()) {
        // A fade-out still running would pull the alpha down against the restarted sequence.
        fade_.Kill();
        sequence_.Restart();
    }
}

void WordSearchFute::Save(int value) {
    PlayerPrefs::SetInt(IndexKey, value);
    PlayerPrefs::Save();
}

void WordSearchFute::Remove() {
    if (removed_) return;
    removed_ = true;
    Destroy(gameObject());
}

void WordSearchFute::OnDestroy() {
    // Both handlers capture this, so they must be released before the object goes.
    started_.Reset();
    selected_.Reset();
    sequence_.Kill();
    fade_.Kill();
}

}  // namespace Vesko::WordSearch
