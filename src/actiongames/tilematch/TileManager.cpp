/*
 * Owns the grid of tiles and keeps it in step with the sinking board. Start fills it with icons
 * from Controller::inst, which must be registered by then, and Update adds a top row whenever the
 * board has sunk far enough. After a match the controller marks tiles and calls
 * RemoveAndShiftTiles, then UpdateGrid to move the rest to their cells.
 */
#include "actiongames/tilematch/TileManager.h"

#include "actiongames/tilematch/Controller.h"
#include "actiongames/tilematch/Tile.h"
#include "platform/system/Log.h"
#include "platform/system/Random.h"

namespace Nilo::BonusGames::TileMatch {

using namespace engine;

void TileManager::Awake() {
    inst = Ref<TileManager>(this);
}

void TileManager::OnDestroy() {
    if (inst.get() == this) inst.Reset();
}

void TileManager::Start() {
    previousPosition = transform().position();
    GenerateGrid();
}

Vec2 TileManager::CellPosition(int row, int column) const {
    return {startX + tileSpacing * column, startY + tileSpacingY * row};
}

void TileManager::GenerateGrid() {
    // Centers the first grid on the board: six columns run from -4.575 to 4.575, six rows from -5
    // to 5. The origin is not recomputed when rows are added, so old rows stay put and the seventh
    // lands at y 7.
    startX = tileSpacing * (1 - numColumns) / 2;
    startY = tileSpacingY * (1 - numRows) / 2;
    grid.assign(numRows, std::vector<Ref<Tile>>(numColumns));
    const Controller* game = Controller::inst.get();
    const int icons = game ? static_cast<int>(game->_Icons.size()) : 0;
    for (int r = 0; r < numRows; ++r)
        for (int c = 0; c < numColumns; ++c) {
            const int pool = r < kEasyRows ? std::min(kEasyIcons, icons) : icons;
            CreateTile(c, r, pool > 0 ? Random::Range(0, pool) : -1);
        }
}

Tile* TileManager::CreateTile(int column, int row, int icon) {
    const Controller* game = Controller::inst.get();
    if (!tileTemplate || !game || game->_Icons.empty()) {
        Log::Error("Tile match: no tile template or no icons");
        return nullptr;
    }
    GameObject* go = tileTemplate(gameObject());
    auto* tile = go ? go->GetComponent<Tile>() : nullptr;
    if (!tile) return nullptr;
    go->SetActive(true);
    const Vec2 at = CellPosition(row, column);
    // A new tile still has init set, so it appears in its cell at once instead of gliding there.
    tile->SetPosition(at.x, at.y);
    if (icon < 0 || icon >= static_cast<int>(game->_Icons.size()))
        icon = Random::Range(0, static_cast<int>(game->_Icons.size()));
    tile->Setup(game->_Icons[icon].img, game->_Icons[icon].index);
    // The grid must already have this row for the tile to be tracked, which is why AddRow enlarges
    // it before creating tiles.
    if (row < static_cast<int>(grid.size()) && column < static_cast<int>(grid[row].size()))
        grid[row][column] = Ref<Tile>(tile);
    return tile;
}

void TileManager::Update() {
    // At the starting speed of 0.375 a row comes about every 4.5 seconds.
    if (previousPosition.y - transform().position().y >= kRowEvery) {
        AddRow();
        previousPosition = transform().position();
    }
}

void TileManager::AddRow() {
    ++numRows;
    std::vector<std::vector<Ref<Tile>>> bigger(numRows, std::vector<Ref<Tile>>(numColumns));
    for (int r = 0; r + 1 < numRows && r < static_cast<int>(grid.size()); ++r) bigger[r] = grid[r];
    grid.swap(bigger);
    for (int c = 0; c < numColumns; ++c) CreateTile(c, numRows - 1, -1);
    UpdateGrid();
}

void TileManager::RemoveAndShiftTiles() {
    const int rows = static_cast<int>(grid.size());
    // Goes from the top down, so the cells above a tile are already settled. With rows 3 and 4
    // matched out of 0 to 5, row 2 moves to 4, row 1 to 3 and row 0 to 2.
    for (int j = rows - 1; j >= 0; --j)
        for (int c = 0; c < numColumns; ++c) {
            Ref<Tile>& cell = grid[j][c];
            if (!cell) continue;
            if (cell->isMatched) {
                Destroy(cell->gameObject());
                // Emptied at once, so the rows below count this cell as a gap in the same pass.
                cell.Reset();
                continue;
            }
            if (j == rows - 1) continue;
            int gap = 0;
            while (j + gap + 1 < rows && !grid[j + gap + 1][c]) ++gap;
            if (gap > 0) {
                grid[j + gap][c] = cell;
                cell.Reset();
            }
        }
}

void TileManager::UpdateGrid() {
    for (int r = 0; r < static_cast<int>(grid.size()); ++r)
        for (int c = 0; c < numColumns; ++c)
            if (Tile* tile = grid[r][c].get()) {
                const Vec2 at = CellPosition(r, c);
                tile->SetPosition(at.x, at.y);
            }
}

void TileManager::ShiftCells() {
    RemoveAndShiftTiles();
    UpdateGrid();
}

}  // namespace Nilo::BonusGames::TileMatch
