/*
 * Lays a level's letters out in a circle and turns a finger's path across them into a word. Setup
 * takes letters from a pool and places them; pointer events become local points and pass through
 * PressAt, DragTo and Release, which change selectedLetterUIs and raise events as the word changes
 * and when it is submitted. The state and isAnimatingLetters keep selecting and shuffling apart:
 * Scramble does nothing during a selection, and drags select nothing while letters move. A
 * separate routine shows tutorial steps chosen by the number of words found.
 */
#include "wordgames/wordconnect/LetterWheel.h"

#include <cmath>
#include <numbers>

#include "app/LocalizationExtensions.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Random.h"
#include "player/GameLevelController.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/LetterUI.h"
#include "wordgames/wordconnect/LevelData.h"
#include "wordgames/wordconnect/UIAnimation.h"
#include "wordgames/wordconnect/UILine.h"

namespace WordConnect {

using namespace engine;

namespace {
constexpr int kPreFill = 3;
// Both the moves and EndAnimation use this time, so input stays blocked for as long as the letters
// travel.
constexpr float kShuffleSeconds = 0.35f;
}  // namespace

void LetterWheel::Initialize() {
    if (letterUIPool) return;
    if (!letterTemplate) letterTemplate = &LetterUI::Build;
    letterUIPool.emplace(letterTemplate, kPreFill, gameObject());
}

void LetterWheel::OnEnable() {
    if (GameController::Exists() &&
        Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles) == 0)
        CreateFute();
}

// Replaces the step on screen. The index passed on is 0 when no step was up and 1 when one was,
// which tells ShowFute whether to set up the text box or change its text.
void LetterWheel::CreateFute() {
    const int index = fute ? 1 : 0;
    if (fute) Destroy(fute.get());
    fute.Reset();
    StartRoutine(ShowFute(index));
}

Routine LetterWheel::ShowFute(int index) {
    co_await WaitSecondsRealtime(0.05);
    int n = index;
    // With a level active, the found words counted after the wait pick the template, and index is
    // only the fallback. With two templates, 0 or 1 words found show a step, while 2 remove the
    // box and end the tutorial.
    if (auto game = GameController::Instance(); game && game->CurrentActiveLevel)
        n = static_cast<int>(game->CurrentActiveLevel->levelSaveData->foundWords.size());
    if (n >= static_cast<int>(futeTemplates.size())) {
        if (futeBox) Destroy(futeBox.get());
        co_return;
    }
    if (index == 1 && futeBox)
        if (auto* text = futeBox->GetComponentInChildren<Text>(true))
            Nilo::LocalizationExtensions::SetLocalizedText(*text, "word_puzzle_fute2");
    if (!container || !futeTemplates[n]) co_return;
    GameObject* made = Instantiate(futeTemplates[n], container.get());
    if (!made) co_return;
    made->SetActive(true);
    fute = made;
    container->SetAsLastSibling();  // the hand moves over the letters
    if (index == 0 && made->childCount() >= 2) {
        // The text box stays while the steps change.
        GameObject* box = made->GetChild(1);
        box->SetParent(made->parent(), true);
        futeBox = box;
    }
}

void LetterWheel::SetInputEnabled(bool enabled) {
    inputEnabled_ = enabled;
    // A press under way keeps its Selecting state, but while input stays off its Release finds no
    // letters and submits nothing.
    if (!enabled) ClearSelection();
}

void LetterWheel::Setup(const ActiveLevel& level) {
    Initialize();
    activeLevel = level;
    inputEnabled_ = true;
    const std::string letters = level.levelData->Letters();
    if (auto game = GameController::Instance()) {
        normalTextColor = game->normalLetterWheelColor;
        selectedTextColor = game->selectedLetterWheelColor;
        lineColor_ = game->color;
        indicatorColor_ = game->color;
    }
    // The old selection is cleared while its letters are still held, so their colours and
    // indicators are reset before they go back to the pool. Idle must also be set before the
    // placing below, since Scramble returns early while Selecting.
    ClearSelection();
    state = State::Idle;
    letterUIPool->ReturnAllObjectsToPool();
    letterUIs.clear();
    selectedLetterUIs.clear();
    if (uiLine) uiLine->SetColor(lineColor_);

    // The last entry with the exact letter count wins, otherwise the last entry of the list
    // serves. With no entries the current threshold and wheel size stay and the letters keep scale
    // 1.
    const ScaleInfo* info = nullptr;
    for (const ScaleInfo& entry : scaleInfos)
        if (entry.letterCount == static_cast<int>(letters.size())) info = &entry;
    if (!info && !scaleInfos.empty()) info = &scaleInfos.back();
    if (info) {
        selectThreshold = info->selectThreshold;
        if (auto* rect = RectTransform::Of(gameObject()))
            rect->SetSizeDelta({info->wheelSize, info->wheelSize});
    }
    const float scale = info ? info->letterScale : 1;
    for (char c : letters) {
        GameObject* object = letterUIPool->GetObject(gameObject());
        auto* letter = object ? object->GetComponent<LetterUI>() : nullptr;
        if (!letter) continue;
        // A pooled letter may still carry a shuffle move, which would pull it away from its new
        // place.
        UIAnimation::DestroyAllAnimations(*object);
        letter->letterText->SetText(std::string(1, c));
        letter->letterText->SetColor(normalTextColor);
        letter->selectedIndicator->SetColor(indicatorColor_);
        letter->selectedIndicator->gameObject()->SetActive(false);
        object->transform.localScale = {scale, scale, 1};
        letterUIs.emplace_back(letter);
    }
    isAnimatingLetters = false;
    // Below level 2 the letters stay in the level's order around the circle; later levels start
    // shuffled, without animation.
    if (level.levelData->GameLevelNumber < 2) {
        const auto positions = GetLetterPositions(static_cast<int>(letterUIs.size()));
        for (std::size_t i = 0; i < letterUIs.size(); ++i)
            RectTransform::Of(letterUIs[i]->gameObject())->SetAnchoredPosition(positions[i]);
    } else {
        Scramble(false);
    }
}

// The radius is half the wheel's shorter side, so the size must be set first. For a 400 by 400
// wheel and n = 4 the places are (0, 200), (-200, 0), (0, -200) and (200, 0).
std::vector<Vec2> LetterWheel::GetLetterPositions(int n) const {
    std::vector<Vec2> positions;
    if (n <= 0) return positions;
    const Vec2 size = RectTransform::Of(gameObject())->sizeDelta();
    const float r = std::min(size.x, size.y) / 2;
    const float step = 2 * std::numbers::pi_v<float> / n;
    for (int i = 0; i < n; ++i) positions.push_back({-r * std::sin(step * i), r * std::cos(step * i)});
    return positions;
}

Vec2 LetterWheel::LetterPosition(const LetterUI& letter) const {
    return RectTransform::Of(letter.gameObject())->anchoredPosition();
}

// Shuffles the places rather than letterUIs, so the list keeps its order and only the positions
// change.
void LetterWheel::Scramble(bool animate) {
    if (state == State::Selecting || isAnimatingLetters) return;
    const int n = static_cast<int>(letterUIs.size());
    auto positions = GetLetterPositions(n);
    if (n >= 2) {
        for (int k = 0; k < 10 * n; ++k)
            std::swap(positions[Random::Range(0, n)], positions[Random::Range(0, n)]);
        // If the first letter would land within one unit of where it stands, it trades places with
        // another, so with two or more letters a shuffle does not leave it in place.
        if (Vec2::Distance(positions[0], LetterPosition(*letterUIs[0])) <= 1)
            std::swap(positions[0], positions[Random::Range(1, n)]);
    }
    for (int i = 0; i < n; ++i) {
        GameObject& object = *letterUIs[i]->gameObject();
        if (!animate) {
            RectTransform::Of(&object)->SetAnchoredPosition(positions[i]);
            continue;
        }
        for (UIAnimation* move : {UIAnimation::PositionX(object, positions[i].x, kShuffleSeconds),
                                  UIAnimation::PositionY(object, positions[i].y, kShuffleSeconds)}) {
            move->style = UIAnimation::Style::EaseOut;
            move->startDelay = 0;
            move->Play();
        }
    }
    if (animate && n > 0) {
        isAnimatingLetters = true;
        StartRoutine(EndAnimation());
    }
}

Routine LetterWheel::EndAnimation() {
    co_await WaitSeconds(kShuffleSeconds);
    isAnimatingLetters = false;
}

std::string LetterWheel::SelectedWord() const {
    std::string word;
    for (const auto& letter : selectedLetterUIs)
        if (letter) word += letter->letterText->text();
    return word;
}

bool LetterWheel::ToLocal(Vec2 screen, Vec2& local) const {
    auto* rect = RectTransform::Of(gameObject());
    return rect && rect->ScreenPointToLocalPoint(screen, local);
}

void LetterWheel::OnPointerDown(PointerEventData& e) {
    // One pointer owns the wheel from press to lift: a second finger is ignored, and its drags and
    // lift fail the id checks below.
    if (pointerId_ >= 0 && pointerId_ != e.pointerId) return;
    Vec2 local;
    if (!ToLocal(e.position, local)) return;
    pointerId_ = e.pointerId;
    PressAt(local);
}

void LetterWheel::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Vec2 local;
    if (ToLocal(e.position, local)) DragTo(local);
}

void LetterWheel::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    pointerId_ = -1;
    Release();
}

void LetterWheel::PressAt(Vec2 local) {
    if (!inputEnabled_) return;
    state = State::Selecting;
    DragTo(local);
}

void LetterWheel::DragTo(Vec2 local) {
    if (!inputEnabled_ || state != State::Selecting || isAnimatingLetters) return;
    // The selection goes first, because Select and Unselect redraw the line without the finger;
    // the second call then adds the loose end back.
    UpdateSelection(local);
    if (lineFollowsFinger) UpdateLine(local);
}

void LetterWheel::UpdateSelection(Vec2 point) {
    for (const auto& letter : letterUIs) {
        if (!letter) continue;
        const float d = Vec2::Distance(point, LetterPosition(*letter));
        const auto at = std::find(selectedLetterUIs.begin(), selectedLetterUIs.end(), letter);
        // A free letter within the threshold joins the word. A chosen one matters only if it is
        // next to last, which means the finger went back: with C, A, T chosen, touching A drops T,
        // while touching C changes nothing.
        if (at == selectedLetterUIs.end()) {
            if (d <= selectThreshold) Select(*letter);
        } else if (selectedLetterUIs.size() >= 2 && at == selectedLetterUIs.end() - 2 &&
                   d <= selectThreshold) {
            Unselect();
        }
    }
}

void LetterWheel::Select(LetterUI& letter) {
    selectedLetterUIs.emplace_back(&letter);
    letter.letterText->SetColor(selectedTextColor);
    letter.selectedIndicator->gameObject()->SetActive(true);
    UpdateLine(std::nullopt);
    OnSelectedLettersUpdated.Raise(SelectedWord());
    if (auto music = Nilo::MusicController::Instance())
        music->PlaySoundEffect(Nilo::Enums::SoundEffects::LetterSelected);
}

// Needs a non-empty selection; UpdateSelection calls it only with two or more letters, so dragging
// back never drops the first one.
void LetterWheel::Unselect() {
    auto last = selectedLetterUIs.back();
    selectedLetterUIs.pop_back();
    if (last) {
        last->letterText->SetColor(normalTextColor);
        last->selectedIndicator->gameObject()->SetActive(false);
    }
    UpdateLine(std::nullopt);
    OnSelectedLettersUpdated.Raise(SelectedWord());
    if (auto music = Nilo::MusicController::Instance())
        music->PlaySoundEffect(Nilo::Enums::SoundEffects::LetterSelected);
}

void LetterWheel::UpdateLine(std::optional<Vec2> finger) {
    if (!uiLine) return;
    std::vector<Vec2> points;
    for (const auto& letter : selectedLetterUIs)
        if (letter) points.push_back(LetterPosition(*letter));
    // The finger adds an end point only when it is beyond the threshold from the last letter: at
    // 90, a finger 60 away adds none and one 120 away does. Without a finger the line joins just
    // the letters.
    if (!points.empty() && finger && Vec2::Distance(*finger, points.back()) > selectThreshold)
        points.push_back(*finger);
    uiLine->SetPoints(points);
}

// Raises no event, so listeners to the word being formed are not told that it was emptied.
void LetterWheel::ClearSelection() {
    for (const auto& letter : selectedLetterUIs) {
        if (!letter) continue;
        letter->letterText->SetColor(normalTextColor);
        letter->selectedIndicator->gameObject()->SetActive(false);
    }
    selectedLetterUIs.clear();
    UpdateLine(std::nullopt);
}

void LetterWheel::Release() {
    if (state != State::Selecting) return;
    // Idle is set and the word copied before the event, so a handler may call Setup, Scramble or
    // SetInputEnabled without being blocked or changing the submitted word. A press that touched
    // no letter submits nothing; a single letter is submitted like any word.
    state = State::Idle;
    const std::string word = SelectedWord();
    if (!word.empty()) OnWordSelected.Raise(word);
    ClearSelection();
}

}  // namespace WordConnect
