/*
 * Creates the word scene's top bar in code, with its buttons, level text and clover counter, and
 * stores references to them in the component for the games to use. The buttons get no actions
 * here: WordGameController adds those after WordScene has looked the buttons up by name.
 */
#include "wordgames/WordTopBarContainer.h"

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

WordTopBarContainer* WordTopBarContainer::Build(GameObject* parent) {
    using namespace UiBuild;
    Image* bar = Picture(parent, "TopBar", "wordgames/top_bar", {0, 470}, {1920, 140});
    GameObject* root = bar->gameObject();
    auto* top = root->AddComponent<WordTopBarContainer>();
    // The buttons are 120 wide and their positions 140 apart, which leaves 20 between neighbours.
    PushButton(root, "Back", "wordgames/button_back", {-860, 0}, {120, 120});
    PushButton(root, "Settings", "wordgames/button_settings", {-720, 0}, {120, 120});
    PushButton(root, "Dictionary", "wordgames/button_dictionary", {-580, 0}, {120, 120});
    Text* level = Label(root, "Level", "", 64, {0, 0}, {700, 110});
    level->SetBold(true);
    level->SetColor(Color::FromBytes(92, 64, 51));
    // The game's name over its level number: both lines stay on the bar.
    ShrinkToFitLines(level, 24);
    Image* coins = Picture(root, "Coins", "wordgames/clover_counter", {760, 0}, {300, 100});
    Image* clover = Picture(coins->gameObject(), "Clover", "icons/clover", {-105, 0}, {86, 86});
    Text* count = Label(coins->gameObject(), "Count", "0", 52, {30, 0}, {200, 90});
    count->SetBold(true);
    count->SetColor(Color::FromBytes(92, 64, 51));

    // These lookups use the names given above, so a renamed button must be renamed here and in
    // WordScene::Build.
    top->_BackButton = root->Find("Back");
    top->_Settings = root->Find("Settings");
    top->_Dictionary = root->Find("Dictionary");
    top->_LevelText = level;
    top->_Coins = coins->gameObject();
    top->_CoinsText = count;
    auto* attractor = clover->gameObject()->AddComponent<UIAttractor>();
    attractor->_Target = RectTransform::Of(clover->gameObject());
    // The same label as _CoinsText, so the attractor and the code that sets the count share one
    // number.
    attractor->_CoinText = count;
    attractor->_CurrencySpr = clover->sprite();
    top->_CloverAttractor = attractor;
    return top;
}

}  // namespace Nilo
