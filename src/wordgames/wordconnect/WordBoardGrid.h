#pragma once

#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "wordgames/wordconnect/ObjectPool.h"
#include "wordgames/wordconnect/WordBoard.h"

namespace WordConnect {

// The crossword view: a grid of placements, one tile on each position a word covers.
class WordBoardGrid : public WordBoard {
public:
    float maxCellSize = 130;
    float cellSpacing = 8;
    engine::Prefab cellTemplate = &WordBoardCell::Build;
    // The size the cell template is drawn at before scaling.
    float cellTemplateSize = 120;
    // Cell backgrounds of found words.
    engine::Color color = engine::Color::white();

    std::optional<ObjectPool> cellPlacementPool;
    std::optional<ObjectPool> wordBoardCellPool;
    engine::Ref<engine::GameObject> boardContainer;
    float gridCellSize = 0;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> cellPlacements;
    std::vector<std::vector<engine::Ref<WordBoardCell>>> wordBoardCells;
    // One entry per letter of every word: a crossing cell is listed twice.
    std::vector<engine::Ref<WordBoardCell>> activeCells;

    void Initialize() override;
    void Setup(const ActiveLevel& level) override;
    void Clear() override;
    std::vector<WordBoardCell*> GetWordGridCells(const WordData& word) override;

    WordBoardCell* CellAt(int row, int col) const;

private:
    void ShowFoundWords(const ActiveLevel& level);
    bool initialized_ = false;
};

}  // namespace WordConnect
