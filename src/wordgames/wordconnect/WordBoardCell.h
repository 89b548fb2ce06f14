#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiEvent.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace WordConnect {

// One tile of the crossword board: hidden, hinted or found.
class WordBoardCell : public engine::Component {
public:
    enum class State { Blank = 0, Hint = 1, Found = 2 };

    engine::Ref<engine::GameObject> hintSelector;
    engine::Ref<engine::Text> letterText;
    engine::Ref<engine::Image> letterBackground;
    engine::Ref<engine::GameObject> coinObject;
    // The tile itself, under the letter; it shows the hinted picture while in Hint.
    engine::Ref<engine::Image> tile;
    engine::Color normalTextColor = engine::Color::white();
    engine::Color foundTextColor = engine::Color::white();

    int Row = 0;
    int Col = 0;
    bool HasCoin = false;
    State CurrentState = State::Blank;
    engine::UiEvent<int, int> OnCellClicked;

    void SetState(State state);
    void ShowHintSelector(bool show);
    // The cell's tap.
    void Click() { OnCellClicked.Invoke(Row, Col); }

    // The cell template of the board (a prefab).
    static engine::GameObject* Build(engine::GameObject* parent);

protected:
    void Awake() override;
};

}  // namespace WordConnect
