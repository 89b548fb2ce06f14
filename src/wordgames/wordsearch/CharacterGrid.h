#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/EventHandlers.h"
#include "wordgames/wordconnect/ObjectPool.h"
#include "wordgames/wordsearch/Board.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace WordConnect {
class SelectedLetters;
}

namespace Vesko::WordSearch {

// One letter of the grid.
class CharacterGridItem : public engine::Component {
public:
    engine::Ref<engine::Text> characterText;
    int Row = 0;
    int Col = 0;
    bool IsHighlighted = false;
    // The found-word animation running on the letter.
    engine::TweenHandle punch;
    engine::TweenHandle fade;
};

// The word-search play field: the board's letters in square cells, a drag that snaps to a straight
// line, the bars of found words and the marks of hints.
class CharacterGrid : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    enum class HighlightPosition { AboveLetters = 0, BelowLetters = 1 };

    // ---- settings ----
    float maxCellSize = 120;
    engine::Ref<WordConnect::SelectedLetters> selectedWord;
    std::string letterFont;
    float letterFontSize = 72;
    engine::Color letterColor = engine::Color::white();
    engine::Color letterHighlightedColor = engine::Color::white();
    engine::Vec2 letterOffsetInCell;
    HighlightPosition highlightPosition = HighlightPosition::AboveLetters;
    std::string highlightSprite;
    float highlightExtraSize = 0;
    std::vector<std::vector<engine::Color>> highlightColors;
    std::string highlightLetterSprite;
    float highlightLetterSize = 100;
    engine::Color highlightLetterColor = engine::Color::white();

    // ---- run-time state ----
    int colIndex = 0;
    engine::Event<bool> OnWordSelectedEvent;
    engine::Event<> OnSelectedLettersUpdatedEvent;
    Board* currentBoard = nullptr;
    engine::Ref<engine::GameObject> gridContainer;
    engine::Ref<engine::GameObject> gridOverlayContainer;
    engine::Ref<engine::GameObject> gridUnderlayContainer;
    engine::Ref<engine::GameObject> highlighLetterContainer;
    std::vector<std::vector<engine::Ref<CharacterGridItem>>> characterItems;
    std::vector<engine::Ref<engine::Image>> highlights;
    float currentCellSize = 0;
    float currentScale = 1;
    engine::Ref<engine::Image> selectingHighlight;
    bool isSelecting = false;
    int selectingPointerId = -1;
    engine::Ref<CharacterGridItem> startCharacter;
    engine::Ref<CharacterGridItem> lastEndCharacter;

    void Initialize();
    void Setup(Board& board);

    engine::Image* HighlightWord(Cell start, Cell end, bool useSelectedColour, bool changeColor, bool isHint);
    void SetWordFound(const std::string& word);
    void ShowWordHint(const std::string& word);
    bool ShowWordHintFirstLetter();
    bool CanDoWordHintFirstLetter() const;
    void ShowTwoRandomLetters();
    void ShowLetterHint(char letter, const std::string& word);
    // The index-th unfound word, or the empty text.
    std::string GetWord(int index) const;
    // The board characters along the line from start to end.
    std::string GetWord(Cell start, Cell end) const;
    // Anchored positions of the first and last letter of the index-th unfound word.
    std::pair<engine::Vec2, engine::Vec2> GetWordPosition(int index) const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The same by pointer id and screen point (the handlers and tests).
    void PointerDown(int pointerId, engine::Vec2 screen);
    void Drag(int pointerId, engine::Vec2 screen);
    void PointerUp(int pointerId);

    CharacterGridItem* GetCharacterItemAtPosition(engine::Vec2 screen) const;
    CharacterGridItem* ItemAt(Cell cell) const;
    engine::Vec2 CellPosition(Cell cell) const;

    // Where a drag from `start` towards `target` ends: a straight line, kept on the board sideways.
    static Cell SnapEnd(Cell start, Cell target, int cols);
    // The cells of the line from start to end.
    static std::vector<Cell> LineCells(Cell start, Cell end);

    struct BarPlacement {
        engine::Vec2 position;  // the midpoint of the two letters
        engine::Vec2 size;      // before the uniform scale
        float scale = 1;
        float rotation = 0;  // degrees about z
    };
    // A bar from one letter centre to the other, half a thickness beyond both.
    static BarPlacement BarGeometry(engine::Vec2 start, engine::Vec2 end, float thickness,
                                    float spriteHeight);

protected:
    void OnDisable() override;

private:
    void UpdateSelectingHighlight(engine::Vec2 screen);
    void UpdateLabel();
    void EndSelection();
    bool Active() const;
    engine::Image* CreateNewHighlight(bool isHint);
    void AssignHighlighColor(engine::Image& image, float opacity, bool isHint);
    void PositionHighlight(engine::Image& image, Cell start, Cell end);
    void ColourLine(Cell start, Cell end, engine::Color colour, bool mark);
    engine::Image* ShowWord(Cell start, Cell end, const std::string& word, bool useSelectedColor,
                            bool isReversed, bool isAnimated, bool isHint);
    // The first-letter walk: the placement whose start it would reveal, and its word.
    std::optional<std::pair<const Board::WordPlacement*, std::string>> FirstLetterTarget() const;
    float Opacity() const;
    void Clear();

    bool initialized_ = false;
    engine::Prefab letterTemplate_;
    engine::TweenHandle gridFade_;
    // Every letter item made: those of the board on screen first, in row order.
    std::vector<engine::Ref<CharacterGridItem>> letterItems_;
    std::optional<WordConnect::ObjectPool> markPool_;
    std::vector<engine::Ref<engine::GameObject>> marks_;
    engine::Vec2 gridOrigin_;
};

}  // namespace Vesko::WordSearch
