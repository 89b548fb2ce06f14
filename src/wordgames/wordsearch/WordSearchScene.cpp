// The word-search game as the word scene instantiates it: the board, the word list, the cat, the
// hint buttons and the bonus-word counter, with the look read from wordgames/wordsearch/grid.json.
#include "app/Enums.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/RichText.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "services/AdRewardButton.h"
#include "ui/UiBuild.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/wordconnect/ExtraWords.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/SelectedLetters.h"
#include "wordgames/wordsearch/CharacterGrid.h"
#include "wordgames/wordsearch/GameManager.h"
#include "wordgames/wordsearch/InfoCat.h"
#include "wordgames/wordsearch/WordList.h"
#include "wordgames/wordsearch/WordSearchFute.h"

namespace Vesko::WordSearch {

using namespace engine;
using Nilo::Enums::MainGames;

namespace {

// White texts sit on the lavender panels.
constexpr Color kLavender = Color::FromBytes(138, 113, 224);

// A missing or empty entry gives the fallback without a message; text that can't be read as a
// colour is logged.
Color ColorOf(const JsonValue& look, const char* key, Color fallback) {
    Color colour = fallback;
    const std::string text = Json::GetString(look, key);
    if (!text.empty() && !RichText::ParseColor(text, colour))
        Log::Error(std::string("Word search look: bad colour ") + key);
    return colour;
}

// Copies the look onto the grid. Most missing numbers keep the value the grid already has, while
// highlightExtraSize falls back to 0 and missing colours to white.
void ApplyLook(CharacterGrid& grid, const JsonValue& look) {
    grid.maxCellSize = Json::GetFloat(look, "maxCellSize", grid.maxCellSize);
    grid.letterFont = Json::GetString(look, "letterFont");
    grid.letterFontSize = Json::GetFloat(look, "letterFontSize", grid.letterFontSize);
    grid.letterColor = ColorOf(look, "letterColor", Color::white());
    grid.letterHighlightedColor = ColorOf(look, "letterHighlightedColor", Color::white());
    // Taken only as an array of exactly two numbers: [0, 4] sets the offset, while [4] or ["0", 4]
    // leaves the grid's own value.
    if (auto offset = look.find("letterOffsetInCell"); offset != look.end() && offset->is_array() &&
                                                       offset->size() == 2 && (*offset)[0].is_number() &&
                                                       (*offset)[1].is_number())
        grid.letterOffsetInCell = {(*offset)[0].get<float>(), (*offset)[1].get<float>()};
    // Only the exact text "BelowLetters" puts the highlight below; a missing or misspelt value
    // means above.
    grid.highlightPosition = Json::GetString(look, "highlightPosition") == "BelowLetters"
                                 ? CharacterGrid::HighlightPosition::BelowLetters
                                 : CharacterGrid::HighlightPosition::AboveLetters;
    grid.highlightExtraSize = Json::GetFloat(look, "highlightExtraSize", 0);
    grid.highlightLetterSize = Json::GetFloat(look, "highlightLetterSize", grid.highlightLetterSize);
    grid.highlightLetterColor = ColorOf(look, "highlightLetterColor", Color::white());
    // Emptied first so that the file's groups don't pile up on colours already there.
    grid.highlightColors.clear();
    if (auto groups = look.find("highlightColors"); groups != look.end() && groups->is_array())
        for (const JsonValue& group : *groups) {
            if (!group.is_array()) continue;
            // Every array becomes a group, even if none of its entries can be read. Entries that
            // aren't strings or don't parse are dropped without a log line, and anything that
            // isn't an array makes no group.
            auto& colours = grid.highlightColors.emplace_back();
            for (const JsonValue& entry : group) {
                Color colour = Color::white();
                if (entry.is_string() && RichText::ParseColor(entry.get<std::string>(), colour))
                    colours.push_back(colour);
            }
        }
}

// The result is a JSON object in every case, so callers can use find and the getters without
// checking. A missing file and unusable content are both logged and give an empty object, which
// leads to the fallbacks.
JsonValue ReadLook() {
    auto text = Files::ReadAll(Assets::Path("wordgames/wordsearch/grid.json"));
    if (!text) {
        Log::Error("Word search: no look file wordgames/wordsearch/grid.json; the plain look is used");
        return JsonValue::object();
    }
    auto parsed = Json::Parse(*text);
    if (!parsed.ok() || !parsed.value.is_object()) {
        Log::Error("Word search: the look file is not a JSON object; the plain look is used");
        return JsonValue::object();
    }
    return parsed.value;
}

// Builds the lesson's hand. The signature is the one GameManager::_Fute takes, so the function
// itself serves as the prefab.
GameObject* BuildFute(GameObject* parent) {
    using namespace Nilo::UiBuild;
    GameObject* root = Fill(parent, "WordSearchFute")->gameObject();
    Image* hand = Picture(root, "Hand", "ui/hand", {}, {140, 140});
    hand->SetRaycastTarget(false);
    auto* rect = RectTransform::Of(hand->gameObject());
    // Anchored to the parent's top left corner, so the positions WordSearchFute gives the hand are
    // measured from there.
    rect->SetAnchors({0, 1}, {0, 1});
    // The point of the picture that lands on the target: on a 140 by 140 hand, 42 from the left
    // and 105 from the bottom.
    rect->SetPivot({0.3f, 0.75f});
    auto* group = hand->gameObject()->AddComponent<CanvasGroup>();
    // Hidden until the sequence fades it in, and transparent to touches so that the letters under
    // the hand can still be selected.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    auto* fute = root->AddComponent<WordSearchFute>();
    fute->_Fade = group;
    return root;
}

}  // namespace

// Builds the whole screen in code: reads the look, lays out the three columns and the veil, then
// adds GameManager to the root and gives it its references, level files and button handlers. Later
// siblings draw over earlier ones, so the order of creation matters. The caller gets the root.
GameObject* GameManager::BuildTemplate(GameObject* parent) {
    using namespace Nilo::UiBuild;
    const JsonValue look = ReadLook();
    GameObject* root = Fill(parent, "WordSearch")->gameObject();

    // The left column: the theme, the words to find, the cat.
    Image* titleBand = Picture(root, "Category", "wordgames/wordsearch/panel", {-690, 370}, {500, 110});
    titleBand->SetType(Image::Type::Sliced);
    Text* category = Label(titleBand->gameObject(), "Text", "", 54, {}, {470, 100});
    category->SetBold(true);
    Image* listPanel = Picture(root, "WordListPanel", "wordgames/wordsearch/panel", {-690, 60}, {500, 470});
    listPanel->SetType(Image::Type::Sliced);
    GameObject* listObject =
        Nilo::UiBuild::Rect(listPanel->gameObject(), "Words", {}, {470, 440})->gameObject();
    // The fade group sits on the inner object, not on the panel, so the panel stays visible while
    // WordList fades a new set of words in.
    auto* listGroup = listObject->AddComponent<CanvasGroup>();
    auto* layout = listObject->AddComponent<WordListLayoutGroup>();
    // With the defaults, 4 rows of 80 with gaps of 14 and margins of 20 need 320 + 42 + 40 = 402
    // of the 440 units available.
    layout->rows = Json::GetInt(look, "wordListRows", 4);
    layout->spacing = Json::GetInt(look, "wordListSpacing", 14);
    layout->marginTop = 20;
    layout->marginBottom = 20;
    auto* list = listPanel->gameObject()->AddComponent<WordList>();
    list->wordListContainer = listObject;
    list->wordListCanvasGroup = listGroup;
    const float listFont = Json::GetFloat(look, "wordListFontSize", 40);
    // The pool calls this after BuildTemplate has returned, so the font size is captured by value.
    // The layout later replaces the width of 160 but keeps the height of 80, which it reads from
    // the first item.
    list->itemTemplate = [listFont](GameObject* parent) -> GameObject* {
        RectTransform* rect = Nilo::UiBuild::Rect(parent, "WordListItem", {}, {160, 80});
        Text* text = Nilo::UiBuild::Label(rect->gameObject(), "Word", "", listFont, {}, {400, 80});
        text->SetBold(true);
        // Word and found mark both stretch with the item, so they follow the width the layout
        // gives it.
        RectTransform::Of(text->gameObject())->Stretch();
        Image* found = Nilo::UiBuild::Picture(rect->gameObject(), "Found", "wordgames/wordsearch/found_mark",
                                              {}, {160, 80});
        RectTransform::Of(found->gameObject())->Stretch();
        found->SetType(Image::Type::Sliced);
        found->SetRaycastTarget(false);
        // First sibling, so the mark is drawn behind the word and doesn't hide it.
        found->gameObject()->SetAsFirstSibling();
        auto* item = rect->gameObject()->AddComponent<WordListItem>();
        item->wordText = text;
        item->foundIndicator = found->gameObject();
        // Built inactive: the layout skips inactive children, so spare items take no room in the
        // rows.
        rect->gameObject()->SetActive(false);
        return rect->gameObject();
    };

    GameObject* catObject = Nilo::UiBuild::Rect(root, "InfoCat", {-690, -320}, {500, 280})->gameObject();
    Picture(catObject, "Cat", "wordgames/wordsearch/cat", {-160, -10}, {200, 240})->SetRaycastTarget(false);
    Image* bubble = Picture(catObject, "Bubble", "wordgames/wordsearch/bubble", {90, 20}, {330, 220});
    bubble->SetType(Image::Type::Sliced);
    bubble->SetRaycastTarget(false);
    Text* said = Label(bubble->gameObject(), "Text", "", 32, {12, 8}, {280, 180});
    ShrinkToFitLines(said, 20);
    auto* cat = catObject->AddComponent<InfoCat>();
    cat->_Text = said;

    // The board in the middle.
    Image* panel = Picture(root, "BoardPanel", "wordgames/wordsearch/grid_panel", {-10, -20}, {880, 880});
    panel->SetType(Image::Type::Sliced);
    panel->SetRaycastTarget(false);
    // Centred on the panel and smaller than it: 880 against 800 leaves a border of 40 on each
    // side. A change to one position has to be made to the other too.
    GameObject* gridObject = Nilo::UiBuild::Rect(root, "Grid", {-10, -20}, {800, 800})->gameObject();
    auto* grid = gridObject->AddComponent<CharacterGrid>();
    ApplyLook(*grid, look);
    grid->highlightSprite = "wordgames/wordsearch/highlight";
    grid->highlightLetterSprite = "wordgames/wordsearch/revealed_letter";

    // The right column: the word being selected, the bonus counter and the hints.
    auto* label = WordConnect::SelectedLetters::Build(root, {690, 370});
    // The same label also goes to GameManager as selectedLetters further down, so the grid and the
    // game share one object.
    grid->selectedWord = label;
    auto* counter = WordConnect::ExtraWords::Build(root, {690, 230});
    counter->_Type = 1;
    // A little smaller than on the word-connect screen, so the row of three fits beside the board.
    GameObject* hints = Nilo::UiBuild::Rect(root, "Hints", {690, -170}, {560, 520})->gameObject();
    // At 0.9 the 560 wide block covers 504 units, from 438 to 942 around x = 690, and so clears
    // the board panel, whose right edge is at -10 + 440 = 430. At full size it would begin at 410.
    hints->transform.localScale = {0.9f, 0.9f, 1};
    auto* single = Nilo::HintButtonHolder::Build(hints, "SingleHint", MainGames::WordSearch,
                                                 Nilo::Enums::Hint::Single, {-180, 120}, true, true);
    auto* multi = Nilo::HintButtonHolder::Build(hints, "MultiHint", MainGames::WordSearch,
                                                Nilo::Enums::Hint::Multi, {0, 120}, true, false);
    auto* bullseye = Nilo::HintButtonHolder::Build(hints, "BullseyeHint", MainGames::WordSearch,
                                                   Nilo::Enums::Hint::Bullseye, {180, 120}, true, false);
    // Uses the holder's _Ad without a check, so the single hint has to be built with one. The
    // component goes on the button's own object and is what ShowHintAd receives on a click.
    auto* adButton = single->_Ad->gameObject()->AddComponent<Nilo::AdRewardButton>();

    // Under the hint buttons during a hint lesson: everything else rests.
    Image* veil = Cover(root, "Overlayer", Color::FromBytes(46, 32, 64, 150));
    veil->gameObject()->SetActive(false);
    // The hints were created before the veil and would be covered by it; moved to the end, they
    // draw above it and can still be pressed.
    hints->SetAsLastSibling();

    auto* game = root->AddComponent<GameManager>();
    game->characterGrid = grid;
    game->wordList = list;
    game->_CategoryText = category;
    game->_SingleHintHolder = single;
    game->_MultiHintHolder = multi;
    game->_BullseyeHintHolder = bullseye;
    // Only the function is stored here; the lesson's objects come into being when the prefab is
    // called.
    game->_Fute = &BuildFute;
    game->_ButtonPanel = hints;
    game->_ExtraWords = counter;
    game->selectedLetters = label;
    game->_InfoCat = cat;
    game->_Overlayer = veil->gameObject();
    WordConnect::GameController::LoadLevelFiles(Assets::Path("wordgames/wordsearch"), game->levelFileNames,
                                                game->levelFiles);
    // The handlers hold this Ref instead of the raw pointer and test it on each click, so a click
    // after the game is gone does nothing.
    const Ref<GameManager> me(game);
    single->_Currency->onClick.AddListener(*game, [me] {
        // The 0 asks for payment in clovers; any other value would make the hint free. The two
        // other currency buttons pass it too.
        if (me) me->HintFirstLetter(0);
    });
    single->_Ad->onClick.AddListener(*game, [me, ad = Ref<Nilo::AdRewardButton>(adButton)] {
        // The ad route names no price: it hands over the reward button, and both the game and that
        // button must still exist.
        if (me && ad) me->ShowHintAd(*ad);
    });
    multi->_Currency->onClick.AddListener(*game, [me] {
        if (me) me->HintTwoRandom(0);
    });
    bullseye->_Currency->onClick.AddListener(*game, [me] {
        if (me) me->HintHighlightWord(0);
    });
    return root;
}

}  // namespace Vesko::WordSearch
