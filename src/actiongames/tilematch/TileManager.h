#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace Nilo::BonusGames::TileMatch {

class Tile;

// The board: six columns of tiles, row 0 at the bottom. A new row arrives on top each time the
// board has sunk by a little less than a row; cleared tiles leave gaps that the tiles below fill
// by moving up.
class TileManager : public engine::Component {
public:
    static inline engine::Ref<TileManager> inst;

    engine::Prefab tileTemplate;
    int numRows = 6;
    int numColumns = 6;
    float tileSpacing = 1.83f;
    float tileSpacingY = 2;
    engine::Vec3 previousPosition;
    // grid[row][column]; empty where a tile was cleared.
    std::vector<std::vector<engine::Ref<Tile>>> grid;
    float startX = 0, startY = 0;

    // How far the board sinks before the next row comes.
    static constexpr float kRowEvery = 1.68f;
    // The first rows draw from the first icons only.
    static constexpr int kEasyRows = 4;
    static constexpr int kEasyIcons = 5;

    void GenerateGrid();
    // A tile of the icon `icon` (−1: any icon) at cell (row, column).
    Tile* CreateTile(int column, int row, int icon);
    void AddRow();
    void RemoveAndShiftTiles();
    void UpdateGrid();
    void ShiftCells();
    engine::Vec2 CellPosition(int row, int column) const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace Nilo::BonusGames::TileMatch
