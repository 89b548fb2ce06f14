/*
 * Lays a level's words out as tiles drawn from two object pools. Setup returns the old objects,
 * fits the cell size to the area, creates a placement for each grid position and puts a tile only
 * where a word has a letter. Crossing words share one tile, kept in wordBoardCells by row and
 * column with null for empty positions. ShowFoundWords then applies the save record to the tiles
 * without animation.
 */
#include "wordgames/wordconnect/WordBoardGrid.h"

#include <algorithm>
#include <string>

#include "app/Enums.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/GameLevelController.h"
#include "wordgames/wordconnect/LevelData.h"
#include "wordgames/wordconnect/UIAnimation.h"

namespace WordConnect {

using namespace engine;
using State = WordBoardCell::State;

namespace {
constexpr int kPreFill = 9;

GameObject* Placement(GameObject* parent) {
    return RectTransform::Create("cell_template", parent)->gameObject();
}
}  // namespace

// Takes effect once; Setup calls it as well, so an earlier call is optional.
void WordBoardGrid::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    cellPlacementPool.emplace(&Placement, kPreFill, gameObject());
    wordBoardCellPool.emplace(cellTemplate, kPreFill, gameObject());
    auto* container = RectTransform::Create("board_container", gameObject());
    // With a fixed column count the order of the children decides where each one stands, row by
    // row.
    container->gameObject()->AddComponent<GridLayoutGroup>()->SetConstraint(
        GridLayoutGroup::Constraint::FixedColumnCount);
    auto* fitter = container->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    boardContainer = container->gameObject();
}

void WordBoardGrid::Clear() {
    // The pools are empty optionals until Initialize has run, hence the tests.
    if (cellPlacementPool) cellPlacementPool->ReturnAllObjectsToPool();
    if (wordBoardCellPool) wordBoardCellPool->ReturnAllObjectsToPool();
    cellPlacements.clear();
    wordBoardCells.clear();
    activeCells.clear();
}

// Null means outside the board, no board set up, or a position without a letter.
WordBoardCell* WordBoardGrid::CellAt(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(wordBoardCells.size())) return nullptr;
    const auto& cells = wordBoardCells[row];
    if (col < 0 || col >= static_cast<int>(cells.size())) return nullptr;
    return cells[col].get();
}

void WordBoardGrid::Setup(const ActiveLevel& level) {
    Initialize();
    Clear();
    LevelData& data = *level.levelData;
    const int rows = data.BoardRows(), cols = data.BoardCols();
    // Clear has already run, so a level without rows or columns leaves an empty board.
    if (rows <= 0 || cols <= 0 || !boardContainer) return;

    const Rect area = RectTransform::Of(gameObject())->rect();
    // The smallest value wins, so square cells fit both ways. With spacing 10, 5 rows in a height
    // of 1000 allow (1000 - 40) / 5 = 192 and 4 columns in a width of 900 allow 217.5, giving 192
    // unless maxCellSize is lower.
    gridCellSize = std::min({maxCellSize, (area.height - cellSpacing * (rows - 1)) / rows,
                             (area.width - cellSpacing * (cols - 1)) / cols});
    auto* grid = boardContainer->GetComponent<GridLayoutGroup>();
    grid->SetConstraintCount(cols);
    grid->SetSpacing({cellSpacing, cellSpacing});
    grid->SetCellSize({gridCellSize, gridCellSize});

    cellPlacements.assign(rows, {});
    // Positions without a letter get a placement too, since a gap in the child order would shift
    // all later cells. With 4 columns, row 1, column 2 is child 6, counting from 0.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            GameObject* placement = cellPlacementPool->GetObject(boardContainer.get());
            placement->name = "cell_" + std::to_string(r) + "_" + std::to_string(c);
            // A pooled object may already have a place among its siblings; moving it to the end
            // keeps the row-by-row order.
            placement->SetAsLastSibling();
            cellPlacements[r].emplace_back(placement);
        }

    const int stored = Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles);
    // Coins appear only on levels above the stored one, so a replayed level shows none.
    const bool coinsShow = data.GameLevelNumber > stored;
    const float scale = gridCellSize / cellTemplateSize;
    wordBoardCells.assign(rows, std::vector<Ref<WordBoardCell>>(cols));
    for (const WordData& word : data.Words()) {
        for (int i = 0; i < word.Length(); ++i) {
            const int r = word.RowOf(i), c = word.ColOf(i);
            if (r < 0 || r >= rows || c < 0 || c >= cols) continue;
            WordBoardCell* cell = wordBoardCells[r][c].get();
            // The first word to reach a position takes a tile and resets it; a crossing word finds
            // it here and skips the reset.
            if (!cell) {
                GameObject* object = wordBoardCellPool->GetObject(cellPlacements[r][c].get());
                cell = object ? object->GetComponent<WordBoardCell>() : nullptr;
                if (!cell) continue;
                cell->Row = r;
                cell->Col = c;
                cell->HasCoin = false;
                // A reused tile may still hold the listener from an earlier level, and one tap
                // would then be reported twice.
                cell->OnCellClicked.RemoveAllListeners();
                cell->OnCellClicked.AddListener(
                    *this, [this](int row, int col) { OnWordBoardCellClicked.Invoke(row, col); });
                // Animations left from the last use would keep writing over the alpha, scale and
                // position set below.
                UIAnimation::DestroyAllAnimations(*object);
                if (cell->letterText) UIAnimation::DestroyAllAnimations(*cell->letterText->gameObject());
                if (cell->letterBackground)
                    UIAnimation::DestroyAllAnimations(*cell->letterBackground->gameObject());
                cell->CurrentState = State::Blank;
                cell->SetState(State::Blank);
                // An animation stopped midway can leave the letter partly scaled.
                if (cell->letterText) cell->letterText->transform().localScale = {1, 1, 1};
                if (auto* rect = RectTransform::Of(object)) rect->SetAnchoredPosition({0, 0});
                // Scaling the whole tile keeps letter, coin and selector in proportion to the cell
                // size.
                object->transform.localScale = {scale, scale, 1};
                cell->ShowHintSelector(false);
                if (cell->coinObject) cell->coinObject->SetActive(false);
                wordBoardCells[r][c] = cell;
            }
            // Runs for each letter of each word, so a crossing tile is listed more than once.
            activeCells.emplace_back(cell);
            if (cell->letterText) cell->letterText->SetText(std::string(1, word.Word[i]));
            if (cell->letterBackground) cell->letterBackground->SetColor(color);
            // A coin set by one word is not cleared by a crossing word without one, but a later
            // word may still add it.
            if (!cell->HasCoin) {
                const bool coin =
                    std::find(word.CoinIndices.begin(), word.CoinIndices.end(), i) != word.CoinIndices.end();
                cell->HasCoin = coin && coinsShow;
                if (cell->coinObject) cell->coinObject->SetActive(cell->HasCoin);
            }
        }
    }
    // Comes last because it needs every tile in place, and because revealing a tile hides the coin
    // set above.
    ShowFoundWords(level);
}

void WordBoardGrid::ShowFoundWords(const ActiveLevel& level) {
    const LevelSaveData& record = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        // Word order does not matter where words cross: Found replaces an earlier Hint, and a Hint
        // on a Found tile is ignored.
        if (record.IsFound(word.Word)) {
            WordBoard::ShowWord(word, false, false);
            continue;
        }
        for (const auto& [key, flags] : record.hintIndicesUsed) {
            if (key != word.Word) continue;
            for (int i = 0; i < static_cast<int>(flags.size()); ++i)
                if (flags[i]) WordBoard::ShowLetterForHint(word, i, false, false);
            break;
        }
    }
}

std::vector<WordBoardCell*> WordBoardGrid::GetWordGridCells(const WordData& word) {
    std::vector<WordBoardCell*> cells;
    // Null entries are kept so that index k remains letter k, on which the hint index and the
    // delays depend.
    for (int i = 0; i < word.Length(); ++i) cells.push_back(CellAt(word.RowOf(i), word.ColOf(i)));
    return cells;
}

}  // namespace WordConnect
