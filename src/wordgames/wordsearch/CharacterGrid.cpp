/*
 * Shows a word-search board, follows one pointer's drag across it and draws the bars and marks for
 * found words and hints. Setup comes first: it builds the shared objects once through Initialize,
 * clears the previous board and keeps the address of the Board it is given, which must outlive its
 * time on the grid. A press fixes the start cell, each move snaps the end cell to a straight line,
 * and the release reads the letters between them and passes the word to GameManager. Word bars and
 * letter hints go through HighlightWord, and colIndex carries the colour sequence from one bar to
 * the next.
 */
#include "wordgames/wordsearch/CharacterGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/App.h"
#include "hub/music/MusicController.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/tween/TransformTweens.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"
#include "player/GameLevelController.h"
#include "player/PlayerLocalProfile.h"
#include "ui/HighlightOpacity.h"
#include "wordgames/WordManager.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/SelectedLetters.h"
#include "wordgames/wordsearch/GameManager.h"

namespace Vesko::WordSearch {

using namespace engine;
using Sound = Nilo::Enums::SoundEffects;

namespace {

constexpr int kLetterPreFill = 25;
constexpr float kFadeSeconds = 0.5f;

// Unlike Step, this has no zero result: Sign(0) is 1. SnapEnd multiplies it by a length, while
// LineCells needs Step's zero to stay in the same row or column.
int Sign(int x) {
    return x < 0 ? -1 : 1;
}
int Step(int x) {
    return x == 0 ? 0 : (x < 0 ? -1 : 1);
}

void Play(Sound effect) {
    if (auto music = Nilo::MusicController::Instance()) music->PlaySoundEffect(effect);
}

RectTransform* Layer(GameObject* parent, const char* name) {
    RectTransform* rect = RectTransform::Create(name, parent);
    rect->Stretch();
    return rect;
}

// With both anchors in the top left corner, positions count from there and y grows upwards, which
// is why CellPosition returns negative y values.
void TopLeft(RectTransform& rect) {
    rect.SetAnchors({0, 1}, {0, 1});
}

std::string Lower(std::string word) {
    // The cast matters because tolower is undefined for negative values other than EOF, and char
    // may be signed.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

}  // namespace

// ---- geometry ----

Cell CharacterGrid::SnapEnd(Cell start, Cell target, int cols) {
    // Bends a free drag to the nearest horizontal, vertical or diagonal line from start. Targets
    // already on a row, a column or a falling diagonal return at once; a rising diagonal passes
    // through the branches below unchanged.
    int dr = target.row - start.row;
    int dc = target.col - start.col;
    if (dc == 0 || dr == 0 || dr == dc) return target;
    const int a = std::abs(dc), b = std::abs(dr);
    // Wider than tall. From (0, 0), target (1, 3) has a - b = 2 > 1 and flattens to (0, 3), while
    // (2, 3) has 1 > 2 false and becomes the diagonal end (2, 2).
    if (a > b) {
        if (a - b > b)
            dr = 0;
        else
            dc = Sign(dc) * b;
    } else {
        // Taller than wide, the diagonal keeps the height and widens the column offset instead:
        // from (0, 0), target (3, 2) becomes (3, 3). This widening can push the end past a side of
        // the board, which the next step handles.
        if (b - a > a)
            dc = 0;
        else
            dc = Sign(dc) * b;
    }
    // A line that now leaves the board sideways is shortened to its edge.
    if (start.col + dc < 0) {
        dc = -start.col;
        dr = Sign(dr) * std::abs(dc);
    } else if (start.col + dc >= cols) {
        // With three columns, the end (3, 3) from above gives dc = 2 and then dr = 2, so the line
        // ends at (2, 2). Both offsets shrink together to keep it diagonal.
        dc = cols - 1 - start.col;
        dr = Sign(dr) * std::abs(dc);
    }
    return {start.row + dr, start.col + dc};
}

// Lists the cells from start to end, both included. The ends must lie on one straight line, as
// SnapEnd and the placements provide; otherwise the steps would not arrive at end. Equal cells
// give a list of one.
std::vector<Cell> CharacterGrid::LineCells(Cell start, Cell end) {
    const int dr = end.row - start.row, dc = end.col - start.col;
    const int n = std::max(std::abs(dr), std::abs(dc)) + 1;
    std::vector<Cell> cells;
    cells.reserve(n);
    for (int i = 0; i < n; ++i) cells.push_back({start.row + i * Step(dr), start.col + i * Step(dc)});
    return cells;
}

// Computes a bar that covers both end cells. The sprite keeps its own height and is scaled to the
// wanted thickness, so the width is divided by that scale first. With thickness 50, sprite height
// 100 and distance 150, the scale is 0.5 and the width 400, which shows as 200: the distance plus
// half a thickness at each end.
CharacterGrid::BarPlacement CharacterGrid::BarGeometry(Vec2 start, Vec2 end, float thickness,
                                                       float spriteHeight) {
    BarPlacement bar;
    bar.position = (start + end) * 0.5f;
    const float height = spriteHeight > 0 ? spriteHeight : thickness;
    bar.scale = thickness / height;
    const Vec2 d = end - start;
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    bar.size = {(distance + thickness) / bar.scale, height};
    // Coinciding ends have no direction and would divide by zero, so a one-cell bar keeps the
    // default rotation. The clamp stops rounding from taking the cosine outside acos's range.
    if (distance >= 1e-15f) {
        float angle = std::acos(std::clamp(d.x / distance, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
        // The arc cosine gives 0 to 180 degrees whether the line rises or falls, so a falling line
        // needs the sign turned.
        if (start.y > end.y) angle = -angle;
        bar.rotation = angle;
    }
    return bar;
}

// ---- creation and set-up ----

void CharacterGrid::Initialize() {
    // Setup calls this for each board, and the guard keeps the layers, pools and selecting bar
    // from being built twice.
    if (initialized_) return;
    initialized_ = true;
    GameObject* self = gameObject();
    // A transparent image gives the grid a graphic to receive pointer events, as the letters
    // themselves are not raycast targets.
    if (!self->GetComponent<Graphic>()) self->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
    colIndex = 0;
    RectTransform* grid = Layer(self, "grid_container");
    grid->gameObject()->AddComponent<CanvasGroup>();
    gridContainer = grid->gameObject();
    gridOverlayContainer = Layer(self, "grid_overlay_container")->gameObject();
    if (highlightPosition == HighlightPosition::BelowLetters) {
        gridUnderlayContainer = Layer(self, "grid_underlay_container")->gameObject();
        // First among the siblings means drawn first, so bars in this layer appear behind the
        // letters.
        gridUnderlayContainer->SetAsFirstSibling();
    }
    highlighLetterContainer = Layer(self, "highligh_letter_container")->gameObject();

    // The builders outlive this call, so they hold a Ref and test it before reading the grid's
    // settings.
    const Ref<CharacterGrid> me(this);
    Prefab letter = [me](GameObject* parent) -> GameObject* {
        RectTransform* rect = RectTransform::Create("character_grid_item", parent);
        TopLeft(*rect);
        auto* item = rect->gameObject()->AddComponent<CharacterGridItem>();
        RectTransform* textRect = RectTransform::Create("character_text", rect->gameObject());
        const float edge = me ? me->maxCellSize : 100;
        textRect->SetSizeDelta({edge, edge});
        auto* text = textRect->gameObject()->AddComponent<Text>();
        if (me) {
            if (!me->letterFont.empty()) text->SetFont(me->letterFont);
            text->SetFontSize(me->letterFontSize);
            text->SetColor(me->letterColor);
            textRect->SetAnchoredPosition(me->letterOffsetInCell);
        }
        text->SetUpperCase(true);
        text->SetBold(true);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetRaycastTarget(false);
        item->characterText = text;
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    };
    letterTemplate_ = letter;
    // The letters built in advance wait under an inactive parent. Setup moves them to the grid
    // layer when a board first needs them.
    GameObject* pool = RectTransform::Create("character_pool", self)->gameObject();
    pool->SetActive(false);
    for (int i = 0; i < kLetterPreFill; ++i)
        letterItems_.emplace_back(letter(pool)->GetComponent<CharacterGridItem>());
    Prefab mark = [me](GameObject* parent) -> GameObject* {
        RectTransform* rect = RectTransform::Create("highligh_image_obj", parent);
        TopLeft(*rect);
        auto* image = rect->gameObject()->AddComponent<Image>();
        if (me) {
            image->SetSprite(Sprite::Load(me->highlightLetterSprite));
            image->SetColor(me->highlightLetterColor);
            rect->SetSizeDelta({me->highlightLetterSize, me->highlightLetterSize});
        }
        image->SetRaycastTarget(false);
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    };
    markPool_.emplace(mark, 1, highlighLetterContainer.get());

    Image* bar = CreateNewHighlight(false);
    // CreateNewHighlight has just listed the bar in highlights, and Clear destroys everything in
    // that list. Taking it out lets one selecting bar serve every board.
    highlights.clear();  // the selecting bar is not a board highlight
    selectingHighlight = bar;
    bar->gameObject()->name = "selecting_highlight";
    bar->gameObject()->SetActive(false);
    selectingPointerId = -1;
}

// Takes the board off the screen but keeps the letter objects in letterItems_ for the next Setup.
// Word bars are destroyed, letter marks go back to their pool, and the letter layer turns
// transparent so that Setup can fade it in.
void CharacterGrid::Clear() {
    if (markPool_) markPool_->ReturnAllObjectsToPool();
    marks_.clear();
    characterItems.clear();
    // A bar may already be gone, because ShowWord destroys the hint bars of found words without
    // removing them from this list.
    for (auto& image : highlights)
        if (image) Destroy(image->gameObject());
    highlights.clear();
    if (gridContainer)
        if (auto* group = gridContainer->GetComponent<CanvasGroup>()) group->SetAlpha(0);
    EndSelection();
}

// The board's letters must fill rows x cols, which Board::Problem checks; the loops below index
// them directly.
void CharacterGrid::Setup(Board& board) {
    Initialize();
    Clear();
    const Vec2 size = RectTransform::Of(gameObject())->rect().size();
    // The tightest of width, height and maximum decides, so cells stay square. An area of 1000 by
    // 1200 with 10 columns, 8 rows and a maximum of 125 gives an edge of 100, a scale of 0.8 and
    // an origin of (0, 200), which centres the grid.
    const float edge =
        std::min({size.x / std::max(1, board.cols), size.y / std::max(1, board.rows), maxCellSize});
    currentCellSize = edge;
    currentScale = maxCellSize > 0 ? edge / maxCellSize : 1;
    gridOrigin_ = {(size.x - edge * board.cols) / 2, (size.y - edge * board.rows) / 2};
    // The letters stay in the grid layer between boards: only the ones a board needs are shown.
    const std::size_t needed = static_cast<std::size_t>(std::max(0, board.rows) * std::max(0, board.cols));
    // Destroyed letters must go before the count, or the loops below would reach through null
    // references.
    std::erase_if(letterItems_, [](const Ref<CharacterGridItem>& item) { return !item; });
    while (letterItems_.size() < needed)
        letterItems_.emplace_back(letterTemplate_(gridContainer.get())->GetComponent<CharacterGridItem>());
    for (std::size_t i = needed; i < letterItems_.size(); ++i)
        if (letterItems_[i]->gameObject()->activeSelf()) letterItems_[i]->gameObject()->SetActive(false);
    std::size_t next = 0;
    for (int r = 0; r < board.rows; ++r) {
        auto& row = characterItems.emplace_back();
        for (int c = 0; c < board.cols; ++c) {
            CharacterGridItem* item = letterItems_[next++].get();
            GameObject* object = item->gameObject();
            if (object->parent() != gridContainer.get()) object->SetParent(gridContainer.get());
            item->Row = r;
            item->Col = c;
            item->IsHighlighted = false;
            if (!object->activeSelf()) object->SetActive(true);
            auto* rect = RectTransform::Of(object);
            rect->SetSizeDelta({edge, edge});
            rect->SetAnchoredPosition(CellPosition({r, c}));
            // Running tweens are stopped before scale and colour are reset, otherwise an animation
            // from the last board would go on changing the reused letter.
            item->punch.Kill();
            item->fade.Kill();
            object->transform.localScale = {1, 1, 1};
            Text& text = *item->characterText;
            text.SetText(std::string(1, board.boardCharacters[r][c]));
            text.SetColor(letterColor);
            text.gameObject()->transform.localScale = {currentScale, currentScale, 1};
            RectTransform::Of(text.gameObject())->SetAnchoredPosition(letterOffsetInCell * currentScale);
            row.emplace_back(item);
        }
    }
    currentBoard = &board;
    // Clear has set the alpha to 0. An unfinished fade is stopped so that two do not drive the
    // same group.
    gridFade_.Kill();
    if (auto* group = gridContainer->GetComponent<CanvasGroup>())
        gridFade_ = DOFade(*group, 1, kFadeSeconds).SetTarget(gameObject());
}

// Gives the centre of a cell. With an edge of 100 and an origin of (0, 200), cell (0, 0) lies at
// (50, -250).
Vec2 CharacterGrid::CellPosition(Cell cell) const {
    return {gridOrigin_.x + (cell.col + 0.5f) * currentCellSize,
            -(gridOrigin_.y + (cell.row + 0.5f) * currentCellSize)};
}

CharacterGridItem* CharacterGrid::ItemAt(Cell cell) const {
    if (cell.row < 0 || cell.row >= static_cast<int>(characterItems.size())) return nullptr;
    const auto& row = characterItems[cell.row];
    if (cell.col < 0 || cell.col >= static_cast<int>(row.size())) return nullptr;
    return row[cell.col].get();
}

CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(Vec2 screen) const {
    for (const auto& row : characterItems)
        for (const auto& item : row) {
            if (!item) continue;
            Vec2 local;
            if (!RectTransform::Of(item->gameObject())->ScreenPointToLocalPoint(screen, local)) continue;
            // Moves the origin from the middle of the cell to its corner. The test includes the
            // lower edge and excludes the upper one, so a point on a shared border belongs to one
            // cell.
            local = local + Vec2{currentCellSize / 2, currentCellSize / 2};
            if (local.x >= 0 && local.x < currentCellSize && local.y >= 0 && local.y < currentCellSize)
                return item.get();
        }
    return nullptr;
}

// ---- selection ----

bool CharacterGrid::Active() const {
    auto game = GameManager::Instance();
    return game && game->ActiveGameState == GameManager::GameState::BoardActive;
}

void CharacterGrid::OnPointerDown(PointerEventData& e) {
    PointerDown(e.pointerId, e.position);
}

void CharacterGrid::OnDrag(PointerEventData& e) {
    Drag(e.pointerId, e.position);
}

void CharacterGrid::OnPointerUp(PointerEventData& e) {
    PointerUp(e.pointerId);
}

// The first pointer owns the selection until EndSelection puts the id back to -1, so a second
// finger is ignored meanwhile.
void CharacterGrid::PointerDown(int pointerId, Vec2 screen) {
    if (selectingPointerId != -1 || !Active()) return;
    CharacterGridItem* item = GetCharacterItemAtPosition(screen);
    if (!item) return;
    isSelecting = true;
    selectingPointerId = pointerId;
    startCharacter = item;
    lastEndCharacter = item;
    if (selectingHighlight) {
        // Opacity 1 shows the current colour without moving colIndex on. The bar of a found word
        // copies this colour, and creating that bar is what advances the sequence for the next
        // drag.
        AssignHighlighColor(*selectingHighlight, 1, false);
        selectingHighlight->gameObject()->SetActive(true);
        selectingHighlight->gameObject()->SetAsLastSibling();
    }
    UpdateSelectingHighlight(screen);
    UpdateLabel();
    OnSelectedLettersUpdatedEvent.Raise();
}

void CharacterGrid::Drag(int pointerId, Vec2 screen) {
    if (pointerId != selectingPointerId || selectingPointerId == -1 || !Active()) return;
    UpdateSelectingHighlight(screen);
    UpdateLabel();
}

// When the pointer is between cells or off the board, the last end cell stays, so the bar does not
// collapse.
void CharacterGrid::UpdateSelectingHighlight(Vec2 screen) {
    if (!isSelecting || !startCharacter || !currentBoard) return;
    const Cell start{startCharacter->Row, startCharacter->Col};
    CharacterGridItem* end = lastEndCharacter.get();
    if (CharacterGridItem* item = GetCharacterItemAtPosition(screen)) {
        const Cell snapped = SnapEnd(start, {item->Row, item->Col}, currentBoard->cols);
        if (CharacterGridItem* at = ItemAt(snapped)) end = at;
    }
    if (!end) return;
    // The old line is restored before the new one is coloured. In the opposite order, the cells
    // shared by both would lose their highlight.
    if (lastEndCharacter)
        ColourLine(start, {lastEndCharacter->Row, lastEndCharacter->Col}, letterColor, false);
    const Cell endCell{end->Row, end->Col};
    if (selectingHighlight) PositionHighlight(*selectingHighlight, start, endCell);
    ColourLine(start, endCell, letterHighlightedColor, true);
    lastEndCharacter = end;
}

// The flag is only ever set here: passing false for mark leaves IsHighlighted as it was, and Setup
// resets it.
void CharacterGrid::ColourLine(Cell start, Cell end, Color colour, bool mark) {
    for (const Cell& cell : LineCells(start, end))
        if (CharacterGridItem* item = ItemAt(cell)) {
            if (item->characterText) item->characterText->SetColor(colour);
            if (mark) item->IsHighlighted = true;
        }
}

void CharacterGrid::UpdateLabel() {
    if (!selectedWord) return;
    if (startCharacter && lastEndCharacter) {
        const Color colour = selectingHighlight ? selectingHighlight->color() : Color::white();
        selectedWord->SetSelectedWord(GetWord({startCharacter->Row, startCharacter->Col},
                                              {lastEndCharacter->Row, lastEndCharacter->Col}),
                                      colour);
    } else {
        selectedWord->Clear();
    }
}

// Active confirms that a GameManager exists, so game can be used inside the branch without another
// test. The event receives true only for a word of the board; extra, repeated and wrong words all
// raise false.
void CharacterGrid::PointerUp(int pointerId) {
    if (pointerId != selectingPointerId || selectingPointerId == -1) return;
    bool result = false;
    auto game = GameManager::Instance();
    if (startCharacter && lastEndCharacter && currentBoard && Active()) {
        const Cell start{startCharacter->Row, startCharacter->Col};
        const Cell end{lastEndCharacter->Row, lastEndCharacter->Col};
        ColourLine(start, end, letterColor, false);
        const std::string word = GetWord(start, end);
        const auto [found, reversed] = game->OnWordSelected(word);
        const std::string lower = Lower(word);
        const auto words = Nilo::WordManager::allWords;
        if (found) {
            ShowWord(start, end, *found, true, reversed, true, false);
            Play(Sound::WordCorrect);
            // A dictionary word that is not a new board word counts as extra only from WordSearch
            // level 1; below that it is treated as wrong.
            result = true;
        } else if (words && words->contains(lower) &&
                   Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordSearch) >= 1) {
            const auto& extra = currentBoard->extraWords;
            // Extra words are stored in lower case, so they are compared that way, while the
            // board's found words keep the spelling of the grid.
            if (std::find(extra.begin(), extra.end(), lower) != extra.end() || currentBoard->IsFound(word)) {
                if (game->_ExtraWords) game->_ExtraWords->Shake();
                Play(Sound::WordAlreadyFound);
            } else {
                game->FoundExtraWord(lower);
                Play(Sound::WordExtra);
            }
        } else {
            if (selectedWord) selectedWord->SetWrong();
            Play(Sound::WordInvalid);
        }
    }
    OnWordSelectedEvent.Raise(result);
    const bool wrongShown = !result && selectedWord;
    EndSelection();
    // The label plays its wrong or flying state; only a plain end clears it.
    if (selectedWord && !wrongShown) selectedWord->Clear();
}

// Also called when no selection is running, by Clear and OnDisable, so each step must work on an
// idle grid.
void CharacterGrid::EndSelection() {
    isSelecting = false;
    selectingPointerId = -1;
    startCharacter.Reset();
    lastEndCharacter.Reset();
    if (selectingHighlight) selectingHighlight->gameObject()->SetActive(false);
}

void CharacterGrid::OnDisable() {
    // If the grid is disabled during a drag, the release may not arrive. A pointer id left behind
    // would make PointerDown refuse every later press.
    EndSelection();
}

// Letters are read in drag direction, so a word dragged backwards comes out reversed;
// OnWordSelected reports that case to PointerUp.
std::string CharacterGrid::GetWord(Cell start, Cell end) const {
    std::string word;
    if (!currentBoard) return word;
    for (const Cell& cell : LineCells(start, end))
        if (currentBoard->OnGrid(cell)) word += currentBoard->At(cell);
    return word;
}

// The index counts unfound words only and therefore shifts: once the first of three words is
// found, index 0 means the second.
std::string CharacterGrid::GetWord(int index) const {
    if (!currentBoard || index < 0) return {};
    const auto unfound = currentBoard->UnfoundWords();
    return index < static_cast<int>(unfound.size()) ? unfound[index] : std::string();
}

std::pair<Vec2, Vec2> CharacterGrid::GetWordPosition(int index) const {
    const std::string word = GetWord(index);
    if (word.empty() || !currentBoard) return {};
    const Board::WordPlacement* last = nullptr;
    // The loop runs to the end, so a word placed more than once gives its last placement, whereas
    // FindPlacement gives the first.
    for (const auto& p : currentBoard->wordPlacements)
        if (p.word == word) last = &p;
    if (!last) return {};
    return {CellPosition(last->startingPosition), CellPosition(last->EndCell())};
}

// ---- highlights ----

float CharacterGrid::Opacity() const {
    return Nilo::App::m_PlayerLocalProfile ? Nilo::App::m_PlayerLocalProfile->_WordSearchOpacity : 0.5f;
}

// Each bar made here is listed in highlights, which is how Clear finds it. The selecting bar is
// then raised again so that new bars do not cover it.
Image* CharacterGrid::CreateNewHighlight(bool isHint) {
    GameObject* layer = highlightPosition == HighlightPosition::BelowLetters && gridUnderlayContainer
                            ? gridUnderlayContainer.get()
                            : gridOverlayContainer.get();
    RectTransform* rect = RectTransform::Create("highlight_" + std::to_string(Random::Range(0, 1000)), layer);
    TopLeft(*rect);
    auto* image = rect->gameObject()->AddComponent<Image>();
    image->SetSprite(Sprite::Load(highlightSprite));
    image->SetType(Image::Type::Sliced);
    image->SetRaycastTarget(false);
    rect->gameObject()->AddComponent<Nilo::HighlightOpacity>();
    AssignHighlighColor(*image, 0.5f, isHint);
    highlights.emplace_back(image);
    if (selectingHighlight) selectingHighlight->gameObject()->SetAsLastSibling();
    return image;
}

// The level picks a colour group and colIndex a colour within it. An opacity below 1 is only a
// signal: the alpha then comes from the player's setting, and colIndex moves on unless the bar is
// a hint.
void CharacterGrid::AssignHighlighColor(Image& image, float opacity, bool isHint) {
    if (highlightColors.empty()) {
        Log::Error("[CharacterGrid] Highlight Colors is empty.");
        image.SetColor(Color::white());
        return;
    }
    const int groups = static_cast<int>(highlightColors.size());
    const int level = Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles);
    // The second modulo keeps the index in range for negative levels too: with 3 groups, level 7
    // gives 1 and level -1 gives 2.
    const auto& group = highlightColors[((level % groups) + groups) % groups];
    if (group.empty()) {
        Log::Error("[CharacterGrid] Highlight Colors is empty.");
        image.SetColor(Color::white());
        return;
    }
    const int size = static_cast<int>(group.size());
    Color colour = group[((colIndex % size) + size) % size];
    if (opacity < 1) {
        colour.a = Opacity();
        if (!isHint) colIndex = (colIndex + 1) % size;
    } else {
        colour.a = opacity;
    }
    image.SetColor(colour);
}

void CharacterGrid::PositionHighlight(Image& image, Cell start, Cell end) {
    const float thickness = currentCellSize + highlightExtraSize * currentScale;
    const auto* sprite = image.sprite().get();
    const BarPlacement bar =
        BarGeometry(CellPosition(start), CellPosition(end), thickness, sprite ? sprite->size.y : thickness);
    auto* rect = RectTransform::Of(image.gameObject());
    rect->SetAnchoredPosition(bar.position);
    rect->SetSizeDelta(bar.size);
    image.gameObject()->transform.localScale = {bar.scale, bar.scale, 1};
    image.gameObject()->transform.localEulerZ = bar.rotation;
}

Image* CharacterGrid::HighlightWord(Cell start, Cell end, bool useSelectedColour, bool changeColor,
                                    bool isHint) {
    Image* image = CreateNewHighlight(isHint);
    PositionHighlight(*image, start, end);
    if (changeColor) ColourLine(start, end, letterHighlightedColor, true);
    // CreateNewHighlight has already assigned a sequence colour; this replaces it with the one the
    // selecting bar last had, which it keeps while hidden.
    if (useSelectedColour && selectingHighlight)
        image->SetColor(selectingHighlight->color().WithAlpha(Opacity()));
    return image;
}

// Draws the bar and, when animated, sends a wave through the letters, each starting 0.1 seconds
// after the one before. Passing isAnimated on as changeColor sets the highlighted colour on the
// letters, and the fades end at letterColor.
Image* CharacterGrid::ShowWord(Cell start, Cell end, const std::string& word, bool useSelectedColor,
                               bool isReversed, bool isAnimated, bool isHint) {
    if (isAnimated) {
        auto cells = LineCells(start, end);
        if (static_cast<int>(cells.size()) > static_cast<int>(word.size())) cells.resize(word.size());
        // For a word dragged backwards the cells are turned round, so the wave still starts at the
        // word's first letter.
        if (isReversed) std::reverse(cells.begin(), cells.end());
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            CharacterGridItem* item = ItemAt(cells[i]);
            if (!item) continue;
            item->punch.Kill();
            item->fade.Kill();
            item->punch = DOPunchScale(item->gameObject()->transform, {0.25f, 0.25f, 0.25f}, 1, 1, 1)
                              .SetDelay(i * 0.1f)
                              .SetTarget(item->gameObject());
            if (item->characterText)
                item->fade = DOColor(*item->characterText, letterColor, 1)
                                 .SetDelay(i * 0.1f)
                                 .SetTarget(item->gameObject());
        }
    }
    // Once a word is found, its single-letter bars are removed. The entries stay in
    // highlightedLetters, so those cells still count as revealed.
    if (currentBoard)
        for (auto& [cell, data] : currentBoard->highlightedLetters)
            if (data.Obj && currentBoard->IsFound(data.Word)) {
                Destroy(data.Obj.get());
                data.Obj.Reset();
            }
    return HighlightWord(start, end, useSelectedColor, isAnimated, isHint);
}

// Draws a still bar and leaves the letters' colour alone. It does not add the word to the board's
// found words.
void CharacterGrid::SetWordFound(const std::string& word) {
    if (!currentBoard) return;
    if (const auto* p = currentBoard->FindPlacement(word))
        HighlightWord(p->startingPosition, p->EndCell(), false, false, false);
}

void CharacterGrid::ShowWordHint(const std::string& word) {
    if (!currentBoard) return;
    if (const auto* p = currentBoard->FindPlacement(word))
        ShowWord(p->startingPosition, p->EndCell(), word, false, false, true, false);
}

// The returned pointer leads into the board's wordPlacements and holds only while that list is
// unchanged. A first letter already revealed for a crossing word makes this placement count as
// done.
std::optional<std::pair<const Board::WordPlacement*, std::string>> CharacterGrid::FirstLetterTarget() const {
    if (!currentBoard) return std::nullopt;
    // The first unfound word whose first letter is still hidden.
    for (const std::string& word : currentBoard->UnfoundWords())
        for (const auto& p : currentBoard->wordPlacements)
            if (p.word == word && !currentBoard->IsHighlighted(p.startingPosition))
                return std::make_pair(&p, word);
    return std::nullopt;
}

bool CharacterGrid::CanDoWordHintFirstLetter() const {
    if (!currentBoard || currentBoard->UnfoundWords().empty()) {
        Log::Info("No words left to find");
        return false;
    }
    return FirstLetterTarget().has_value();
}

bool CharacterGrid::ShowWordHintFirstLetter() {
    if (!currentBoard || currentBoard->UnfoundWords().empty()) {
        Log::Info("No words left to find");
        return false;
    }
    auto target = FirstLetterTarget();
    if (!target) return false;
    const Cell start = target->first->startingPosition;
    // Start and end are the same cell, so the bar covers one letter. As a hint it does not use up
    // a colour of the sequence.
    Image* mark = ShowWord(start, start, target->second, false, false, false, true);
    currentBoard->SetHighlight(start,
                               Board::HighlightData(target->second, mark ? mark->gameObject() : nullptr));
    return true;
}

// Reveals up to MultiHintRevealNumber letters, each from a randomly drawn unfound word. Every
// reveal is recorded on the board, so later rounds see it: a three-letter word with one letter
// shown has two free cells, and if it is drawn twice the second draw completes it.
void CharacterGrid::ShowTwoRandomLetters() {
    if (!currentBoard) return;
    auto game = GameManager::Instance();
    int revealed = 0, misses = 0;
    const int limit = GameManager::MultiHintRevealNumber();
    const int wordCount = static_cast<int>(currentBoard->words.size());
    while (revealed < limit) {
        // The unfound words of this round: a word a reveal completed is not drawn again.
        const auto candidates = currentBoard->UnfoundWords();
        if (candidates.empty()) return;
        const std::string word = candidates[Random::Range(0, static_cast<int>(candidates.size()))];
        const Board::WordPlacement* p = currentBoard->FindPlacement(word);
        std::vector<Cell> free;
        if (p)
            for (int i = 0; i < p->Length(); ++i)
                if (!currentBoard->IsHighlighted(p->CellAt(i))) free.push_back(p->CellAt(i));
        // A word without a placement ends up here as well, so p is not null further down. Since
        // draws may repeat, the loop gives up after as many misses in a row as the board has
        // words.
        if (free.empty()) {
            Log::Info("All letters highlighted");
            if (++misses >= wordCount) return;
            continue;
        }
        // Revealing the last hidden letter would give the whole word away, so it is shown in full
        // and reported as selected.
        if (free.size() == 1) {
            ShowWord(p->startingPosition, p->EndCell(), word, true, false, true, false);
            if (game) game->OnWordSelected(word);
        } else {
            const Cell cell = free[Random::Range(0, static_cast<int>(free.size()))];
            Image* mark = ShowWord(cell, cell, word, true, false, false, true);
            currentBoard->SetHighlight(cell, Board::HighlightData(word, mark ? mark->gameObject() : nullptr));
        }
        misses = 0;
        ++revealed;
        // Completing a word can take the game out of BoardActive, and no more letters may be
        // revealed then.
        if (game && game->ActiveGameState != GameManager::GameState::BoardActive) return;
    }
}

// Marks every cell of the board holding the letter, not just those of the word, which only serves
// to skip the hint once it is found. The marks return to the pool in Clear.
void CharacterGrid::ShowLetterHint(char letter, const std::string& word) {
    if (!currentBoard || currentBoard->IsFound(word) || !markPool_) return;
    for (int r = 0; r < currentBoard->rows; ++r)
        for (int c = 0; c < currentBoard->cols; ++c) {
            if (currentBoard->boardCharacters[r][c] != letter) continue;
            GameObject* mark = markPool_->GetObject(highlighLetterContainer.get());
            auto* rect = RectTransform::Of(mark);
            rect->SetSizeDelta({highlightLetterSize * currentScale, highlightLetterSize * currentScale});
            rect->SetAnchoredPosition(CellPosition({r, c}));
            marks_.emplace_back(mark);
        }
}

}  // namespace Vesko::WordSearch
