/*
 * Draws one board tile according to its state and reports taps with the tile's row and column.
 * Build assembles the objects and stores them in the component's fields, Awake connects the
 * button, and SetState switches visibility, picture and colour at once, without animation. Parts
 * that are not set are skipped.
 */
#include "wordgames/wordconnect/WordBoardCell.h"

#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/UiBuild.h"

namespace WordConnect {

using namespace engine;

namespace {
constexpr float kCellSize = 120;
constexpr const char* kBlankTile = "wordgames/tile_blank";
constexpr const char* kHintTile = "wordgames/tile_hint";
}  // namespace

void WordBoardCell::Awake() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener(*this, [this] { Click(); });
}

// Accepts any change, even Found back to Blank, which the grid needs when it reuses a tile. The
// rule that Found is final is kept by WordBoard::SetWordBoardState.
void WordBoardCell::SetState(State state) {
    CurrentState = state;
    if (letterBackground) letterBackground->gameObject()->SetActive(state == State::Found);
    if (tile) tile->SetSprite(Sprite::Load(state == State::Hint ? kHintTile : kBlankTile));
    if (letterText) {
        Color c = state == State::Found ? foundTextColor : normalTextColor;
        // The letter's text is already set while the tile is Blank, so zero alpha is what hides
        // it; its object is not deactivated.
        c.a = state == State::Blank ? 0 : 1;
        letterText->SetColor(c);
    }
    // The coin goes at the first hint or find, while HasCoin keeps its value.
    if (state != State::Blank && HasCoin && coinObject) coinObject->SetActive(false);
}

void WordBoardCell::ShowHintSelector(bool show) {
    if (hintSelector) hintSelector->SetActive(show);
}

GameObject* WordBoardCell::Build(GameObject* parent) {
    using namespace Nilo::UiBuild;
    Image* tile = Picture(parent, "word_board_cell", kBlankTile, {}, {kCellSize, kCellSize});
    GameObject* root = tile->gameObject();
    // Sits on the same object as the cell, where Awake looks for it, and is added first so that it
    // exists whenever Awake runs.
    root->AddComponent<Button>();
    Image* found = Picture(root, "Background", "wordgames/tile_found", {}, {kCellSize, kCellSize});
    // The pictures on top take no raycasts, so taps reach the button on the root.
    found->SetRaycastTarget(false);
    Text* letter = Label(root, "Letter", "", kCellSize * 0.62f, {0, 2}, {kCellSize, kCellSize});
    letter->SetBold(true);
    Image* coin = Picture(root, "Coin", "wordgames/coin_marker", {34, -34}, {48, 48});
    coin->SetRaycastTarget(false);
    Image* selector =
        Picture(root, "HintSelector", "wordgames/hint_selector", {}, {kCellSize + 24, kCellSize + 24});
    selector->SetRaycastTarget(false);

    auto* cell = root->AddComponent<WordBoardCell>();
    cell->tile = tile;
    cell->letterBackground = found;
    cell->letterText = letter;
    cell->coinObject = coin->gameObject();
    cell->hintSelector = selector->gameObject();
    cell->normalTextColor = Color::FromBytes(92, 64, 51);
    cell->foundTextColor = Color::white();
    coin->gameObject()->SetActive(false);
    selector->gameObject()->SetActive(false);
    return root;
}

}  // namespace WordConnect
