/*
 * Builds the daily phrase screen in code and hands its parts to the game component. BuildTemplate
 * lays out the main panel, the tutorial, the shared fade and the two popups, then adds DailyPhrase
 * to the root, fills its fields and connects the buttons. What the game needs in varying numbers,
 * such as rows, tiles, gaps and splashes, it gets as factory lambdas that create a new object
 * under a given parent. Objects made later lie over their earlier siblings, so the order of
 * creation decides what a veil covers and must be kept when parts are moved.
 */
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "services/AdRewardButton.h"
#include "ui/ButtonClickSound.h"
#include "ui/TutorialTag.h"
#include "ui/UiBuild.h"
#include "wordgames/dailyphrase/DailyPhrase.h"
#include "wordgames/dailyphrase/DailyPhraseAnimation.h"
#include "wordgames/dailyphrase/LeafFall.h"

namespace Nilo {

using namespace engine;
using namespace UiBuild;

namespace {

constexpr Color kInk = Color::FromBytes(74, 53, 72);
constexpr float kKeyEdge = 96;
// Measured from centre to centre: keys 96 wide at a step of 104 leave a gap of 8. The keyboard's
// size is worked out from it too, 13 * 104 = 1352 across.
constexpr float kKeyStep = 104;
// Where the petals stand around the flower's face, and how far each falls.
constexpr float kPetalTurn = 72;
// Indexed by petal in BuildTemplate, so it needs an entry for each of the Petals; raising that
// count means adding a turn here. The signs alternate so that neighbouring petals turn to
// different sides.
constexpr float kPetalFallTurn[] = {-80, 65, -55, 75, -70};

// With an empty key the label stays blank and unlocalized, for text that is set while playing,
// such as the definition and the lose popup's description.
Text* InkLabel(GameObject* parent, std::string name, std::string key, float size, Vec2 at, Vec2 box) {
    Text* text = Label(parent, std::move(name), "", size, at, box);
    text->SetColor(kInk);
    text->SetWrapping(true);
    if (!key.empty()) Localize(text, std::move(key));
    return text;
}

// The caption starts as a single space and is replaced through the localization key. The child
// "Text" is used without a check, so PushButton has to create it under exactly that name.
Button* TextButton(GameObject* parent, std::string name, std::string key, Vec2 at, Vec2 size) {
    Button* button = PushButton(parent, name, "ui/button_green", at, size, " ");
    Localize(button->gameObject()->Find("Text")->GetComponent<Text>(), std::move(key));
    button->gameObject()->AddComponent<ButtonClickSound>();
    return button;
}

// A priced button also gets a tag with a clover and an empty price. BuildTemplate later binds that
// price by the path "PriceTag/Price", so the two object names here must stay in step with it.
GameObject* MakeHintButton(GameObject* parent, std::string name, std::string_view sprite, Vec2 at,
                           bool priced) {
    Button* button = PushButton(parent, std::move(name), sprite, at, {150, 150});
    button->gameObject()->AddComponent<ButtonClickSound>();
    if (priced) {
        // The tag straddles the button's lower edge: the button reaches down to -75, the tag runs
        // from -60 to -116. Its images take no raycasts, so the part that hangs below is not a tap
        // target.
        Image* tag =
            Picture(button->gameObject(), "PriceTag", "wordgames/clover_counter", {0, -88}, {150, 56});
        tag->SetRaycastTarget(false);
        Picture(tag->gameObject(), "Clover", "icons/clover", {-50, 0}, {44, 44})->SetRaycastTarget(false);
        Text* price = Label(tag->gameObject(), "Price", "", 36, {18, 0}, {100, 50});
        price->SetColor(kInk);
    }
    return button->gameObject();
}

// A popup of the daily phrase: the backdrop is the game's fade; the banner drops in.
DailyPhraseAnimation* PopupOf(GameObject* parent, std::string name, Image* fade, Vec2 bannerSize) {
    GameObject* root = Fill(parent, std::move(name))->gameObject();
    Image* banner =
        Picture(root, "Banner", "wordgames/dailyphrase/banner", {0, DailyPhraseAnimation::OpenY}, bannerSize);
    // Unlike the decorations, the banner takes raycasts, so a tap on it stops there and does not
    // reach what lies beneath.
    banner->SetRaycastTarget(true);
    auto* animation = root->AddComponent<DailyPhraseAnimation>();
    animation->_ObjToDeactivate = root;
    // Both popups are given the same backdrop, so they cannot fade independently and are not meant
    // to be open together.
    animation->_Fade = fade;
    animation->_Banner = RectTransform::Of(banner->gameObject());
    // Switched off only after the banner and the animation are in place; the banner already stands
    // at OpenY, its resting height.
    root->SetActive(false);
    return animation;
}

}  // namespace

// Returns the root with the scene at rest: the happy mouth and the standing petals show, while the
// veils, tutorial, fade, popups, rainbow, drops, sparkle, sad mouth and falling petals are
// switched off.
GameObject* DailyPhrase::BuildTemplate(GameObject* parent) {
    GameObject* root = Fill(parent, "DailyPhrase")->gameObject();
    GameObject* main = Fill(root, "MainPanel")->gameObject();

    // The flower on the left: stem, five petals round a face with two mouths.
    GameObject* flower = Rect(main, "Flower", {-700, 40}, {460, 700})->gameObject();
    Image* rainbow = Picture(flower, "Rainbow", "wordgames/dailyphrase/rainbow", {0, 140}, {620, 330});
    rainbow->SetRaycastTarget(false);
    Picture(flower, "Stem", "wordgames/dailyphrase/stem", {0, -210}, {260, 360})->SetRaycastTarget(false);
    GameObject* head = Rect(flower, "Head", {0, 90}, {420, 420})->gameObject();
    std::vector<Ref<GameObject>> petals;
    for (int i = 0; i < Petals; ++i) {
        RectTransform* spot = Rect(head, "Petal" + std::to_string(i + 1), {0, 0}, {130, 190});
        // The pivot sits at the middle of the petal's foot and is placed on the head's centre, so
        // the rotation below swings the petal round the face instead of spinning it about its own
        // middle.
        spot->SetPivot({0.5f, 0});
        spot->SetAnchoredPosition({0, 0});
        // The angles run 0, -72, -144, -216 and -288 degrees, which spreads five petals evenly
        // over the full circle.
        spot->gameObject()->transform.localEulerZ = -kPetalTurn * static_cast<float>(i);
        // The first child is the falling petal, shown when the petal is lost.
        Image* falling =
            Picture(spot->gameObject(), "Falling", "wordgames/dailyphrase/petal", {0, 0}, {130, 190});
        falling->SetRaycastTarget(false);
        auto* leaf = falling->gameObject()->AddComponent<LeafFall>();
        // LeafFall turns the child's local angle, so this adds to the angle of the spot: the
        // second petal stands at -72 and ends its fall at -72 + 65 = -7 degrees.
        leaf->_RotZ = kPetalFallTurn[i];
        // LeafFall starts its tweens when it is enabled, so switching this object on is what plays
        // the fall; it has to rest inactive until then.
        falling->gameObject()->SetActive(false);
        Image* standing =
            Picture(spot->gameObject(), "Leaf", "wordgames/dailyphrase/petal", {0, 0}, {130, 190});
        standing->SetRaycastTarget(false);
        petals.emplace_back(spot->gameObject());
    }
    Image* face = Picture(head, "Face", "wordgames/dailyphrase/flower_face", {0, 0}, {200, 200});
    face->SetRaycastTarget(false);
    Image* happy =
        Picture(face->gameObject(), "MouthHappy", "wordgames/dailyphrase/mouth_happy", {0, -38}, {90, 50});
    Image* sad =
        Picture(face->gameObject(), "MouthSad", "wordgames/dailyphrase/mouth_sad", {0, -42}, {90, 50});
    sad->gameObject()->SetActive(false);
    GameObject* drops = Rect(flower, "Drops", {0, 380}, {460, 200})->gameObject();
    // The three drops stand at x -150, 0 and 150; i % 2 lifts the middle one by 40 so that they do
    // not form a straight line.
    for (int i = 0; i < 3; ++i)
        Picture(drops, "Drop" + std::to_string(i + 1), "wordgames/dailyphrase/drop",
                {-150.0f + 150.0f * static_cast<float>(i), static_cast<float>(i % 2) * 40}, {60, 84})
            ->SetRaycastTarget(false);
    drops->SetActive(false);
    Image* sparkle = Picture(flower, "Sparkle", "ui/sparkles", {0, 100}, {520, 520});
    sparkle->SetRaycastTarget(false);
    sparkle->gameObject()->SetActive(false);

    // While a tile is chosen for the bullseye hint everything but the phrase rests under a veil.
    Image* bullseyeVeil = Cover(main, "BullseyeOverlayer", Color::FromBytes(46, 32, 64, 120));
    bullseyeVeil->gameObject()->SetActive(false);

    // The phrase, its definition and the keyboard.
    RectTransform* phrase = Rect(main, "Phrase", {170, 230}, {1360, 400});
    // The group sets the size of its rows, so the rows made by _Group bring none of their own:
    // each spans the full width, and two rows share the height in halves.
    auto* rows = phrase->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->SetChildControlHeight(true);
    rows->SetChildForceExpandHeight(true);
    rows->SetChildControlWidth(true);
    rows->SetChildForceExpandWidth(true);
    Image* definitionPanel =
        Picture(main, "DefinitionPanel", "wordgames/dailyphrase/definition_panel", {170, -40}, {1360, 150});
    Text* definition = InkLabel(definitionPanel->gameObject(), "Definition", "", 40, {0, 0}, {1280, 130});
    definition->SetRichText(true);

    GameObject* keyboard =
        Rect(main, "Keyboard", {170, -300}, {13 * kKeyStep, 2 * kKeyStep + 20})->gameObject();
    std::vector<Ref<Button>> keys;
    // Two rows of thirteen. Subtracting 6 centres a row: A stands at x = -624, G at 0 and M at
    // 624, then N starts the lower row at -624 again. The rows lie at y = 58 and -58, which leaves
    // 20 between keys that are 96 high.
    for (int i = 0; i < 26; ++i) {
        const std::string letter(1, static_cast<char>('A' + i));
        const float x = (static_cast<float>(i % 13) - 6) * kKeyStep;
        const float y = i < 13 ? kKeyStep / 2 + 6 : -kKeyStep / 2 - 6;
        Button* key =
            PushButton(keyboard, letter, "wordgames/dailyphrase/key", {x, y}, {kKeyEdge, kKeyEdge}, letter);
        Text* text = key->gameObject()->Find("Text")->GetComponent<Text>();
        text->SetColor(kInk);
        text->SetFontSize(54);
        text->SetBold(true);
        key->gameObject()->AddComponent<ButtonClickSound>();
        // Keys are stored in alphabetical order, so index 0 is A and index 25 is Z. The object's
        // name and its caption are the same letter.
        keys.emplace_back(key);
    }

    // The hint tutorial's veil lies under the hint buttons.
    Image* veil = Cover(main, "Overlayer", Color::FromBytes(46, 32, 64, 150));
    veil->gameObject()->SetActive(false);
    GameObject* side = Rect(main, "SideButtons", {860, -40}, {180, 760})->gameObject();
    // The paid single hint and the ad hint occupy the same spot, so showing one calls for hiding
    // the other.
    GameObject* costHint = MakeHintButton(side, "CostHint", "wordgames/hint_single", {0, 270}, true);
    GameObject* adHint = MakeHintButton(side, "RV", "wordgames/hint_ad", {0, 270}, false);
    adHint->AddComponent<AdRewardButton>();
    GameObject* multiHint = MakeHintButton(side, "MultiCostHint", "wordgames/hint_multi", {0, 40}, true);
    GameObject* bullseyeHint =
        MakeHintButton(side, "BullseyeCostHint", "wordgames/hint_bullseye", {0, -190}, true);

    // The first phrase starts from its tutorial panel.
    GameObject* tutorial = Fill(root, "Tutorial")->gameObject();
    Cover(tutorial, "Veil", Color::FromBytes(46, 32, 64, 150));
    Image* panel = Picture(tutorial, "Panel", "wordgames/dailyphrase/tutorial_panel", {0, 0}, {1200, 720});
    Text* tutorialTitle =
        InkLabel(panel->gameObject(), "Title", "daily_phrase_tutorial_title", 64, {0, 285}, {1000, 100});
    tutorialTitle->SetBold(true);
    InkLabel(panel->gameObject(), "Text", "daily_phrase_tutorial_text", 42, {0, 30}, {1000, 300});
    Button* start =
        TextButton(panel->gameObject(), "Start", "daily_phrase_tutorial_start", {0, -240}, {420, 130});
    tutorial->SetActive(false);

    // The popups' backdrop and the two popups.
    Image* fade = Cover(root, "Fade", Color::FromBytes(46, 32, 64, 255));
    fade->SetAlpha(0);
    fade->gameObject()->SetActive(false);
    DailyPhraseAnimation* winPopup = PopupOf(root, "CompletePhrasePopup", fade, {1400, 820});
    GameObject* winBanner = winPopup->_Banner->gameObject();
    Text* winTitle = InkLabel(winBanner, "Title", "daily_phrase_win_title", 64, {0, 345}, {1200, 100});
    winTitle->SetBold(true);
    // Set up like the phrase container in the main panel, so rows and tiles from the same
    // factories fit in here too.
    RectTransform* finished = Rect(winBanner, "FinishedPhrase", {0, 40}, {1280, 380});
    auto* finishedRows = finished->gameObject()->AddComponent<VerticalLayoutGroup>();
    finishedRows->SetChildControlHeight(true);
    finishedRows->SetChildForceExpandHeight(true);
    finishedRows->SetChildControlWidth(true);
    finishedRows->SetChildForceExpandWidth(true);
    Button* next = TextButton(winBanner, "Continue", "generic_continue", {0, -290}, {440, 130});

    DailyPhraseAnimation* losePopup = PopupOf(root, "DailyPhraseLost", fade, {1300, 720});
    GameObject* loseBanner = losePopup->_Banner->gameObject();
    Text* loseTitle = InkLabel(loseBanner, "Title", "daily_phrase_lose_title", 64, {0, 295}, {1100, 100});
    loseTitle->SetBold(true);
    Text* loseText = InkLabel(loseBanner, "Description", "", 44, {0, 60}, {1100, 200});
    Button* retry = TextButton(loseBanner, "Retry", "daily_phrase_retry", {-250, -220}, {440, 130});
    Picture(retry->gameObject(), "AdBadge", "ui/ad_badge", {-170, 50}, {80, 80})->SetRaycastTarget(false);
    retry->gameObject()->AddComponent<AdRewardButton>();
    Button* home = TextButton(loseBanner, "Home", "daily_phrase_home", {250, -220}, {440, 130});

    auto* tag = root->AddComponent<TutorialTag>();
    // A factory, not a finished bubble: each call makes a new label under the given parent and
    // leaves its text empty for whoever asked for it.
    tag->_TutorialTag = [](GameObject* parent) {
        Image* bubble = Picture(parent, "TutorialTag", "wordgames/word_label", {}, {420, 130});
        bubble->SetRaycastTarget(false);
        Text* text = Label(bubble->gameObject(), "Text", "", 38, {0, 0}, {390, 120});
        text->SetColor(kInk);
        // Longer hints of other languages shrink to stay on the label.
        Nilo::UiBuild::ShrinkToFitLines(text, 22);
        return bubble->gameObject();
    };

    auto* game = root->AddComponent<DailyPhrase>();
    // A missing table does not stop the build. The screen is still returned complete, with the
    // error logged and the table field left at its default.
    if (auto table = Files::ReadAll(Assets::Path("wordgames/dailyphrase/phrases.csv")))
        game->_DailyPhraseTextAsset = *table;
    else
        Log::Error("Daily phrase: there is no phrase table; the game goes back to the selector");
    // A gap is a bare rectangle without an image, placed among the tiles so that the row's layout
    // keeps the room between words.
    game->_Space = [](GameObject* row) { return RectTransform::Create("Space", row)->gameObject(); };
    game->_LetterPhrase = [](GameObject* row) {
        Image* tile = Picture(row, "Tile", "wordgames/tile_blank", {}, {115, 115});
        tile->SetColor(Color::white());
        Text* text = Label(tile->gameObject(), "Text", "", 70, {0, 4}, {115, 115});
        // The ink starts fully clear: a letter written into the tile stays unseen until its alpha
        // is raised, and revealing it does not disturb the row.
        text->SetColor(kInk.WithAlpha(0));
        text->SetBold(true);
        return tile->gameObject();
    };
    // The row only places its children and leaves their size alone, so tiles stay 115 square with
    // 8 between them. Ten tiles take 10 * 115 + 9 * 8 = 1222, which fits both the 1360 of the
    // game's container and the 1280 of the win popup's.
    game->_Group = [](GameObject* container) {
        RectTransform* row = RectTransform::Create("Row", container);
        auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        layout->SetSpacing(8);
        layout->SetChildAlignment(TextAnchor::MiddleCenter);
        layout->SetChildControlWidth(false);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandWidth(false);
        layout->SetChildForceExpandHeight(false);
        return row->gameObject();
    };
    game->_Splash = [](GameObject* parent) {
        Image* splash = Picture(parent, "Splash", "wordgames/dailyphrase/splash", {}, {140, 80});
        splash->SetRaycastTarget(false);
        return splash->gameObject();
    };
    game->_PhraseContainer = phrase;
    game->_CompletePhraseContainer = finished;
    game->_Letters = keys;
    game->_Petals = petals;
    game->_CompletePhrasePopup = winPopup;
    game->_DailyPhraseLost = losePopup;
    game->_DailyPhraseFade = fade->gameObject();
    game->_Tutorial = tutorial;
    game->_Definition = definition;
    game->_LoseDescription = loseText;
    game->_RV = adHint;
    game->_CostHint = costHint;
    game->_Overlayer = veil->gameObject();
    game->_ContinueRV = retry->gameObject();
    game->_BullseyeOverlayer = bullseyeVeil->gameObject();
    game->_MultiCostHint = multiHint;
    game->_BullseyeCostHint = bullseyeHint;
    game->_MouthHappy = happy->gameObject();
    game->_MouthSad = sad->gameObject();
    game->_Rainbow = rainbow->gameObject();
    game->_Drops = drops;
    game->_Sparkle = sparkle->gameObject();
    game->_SideButtons = side;
    game->_MainPanel = main;
    game->_Keyboard = keyboard;
    // These paths rely on the names given in MakeHintButton. The ad hint is built without a price,
    // so there is nothing to bind for it.
    game->_CostHintPrice = Bind<Text>(*costHint, "PriceTag/Price");
    game->_MultiCostHintPrice = Bind<Text>(*multiHint, "PriceTag/Price");
    game->_BullseyeCostHintPrice = Bind<Text>(*bullseyeHint, "PriceTag/Price");
    // Noted here, before anything has moved the phrase, as the position it can be brought back to.
    game->phraseHome_ = phrase->anchoredPosition();
    rainbow->gameObject()->SetActive(false);

    const Ref<DailyPhrase> self(game);
    start->onClick.AddListener(*game, [self] {
        if (self) self->Setup();
    });
    costHint->GetComponent<Button>()->onClick.AddListener(*game, [self] { self->HintCost(); });
    adHint->GetComponent<Button>()->onClick.AddListener(*game, [self] { self->HintAd(); });
    multiHint->GetComponent<Button>()->onClick.AddListener(*game, [self] { self->MultiHintCost(); });
    bullseyeHint->GetComponent<Button>()->onClick.AddListener(*game,
                                                              [self] { self->TogglePlayerSelectingHint(0); });
    // The veil doubles as a cancel button: while a tile is being chosen, a tap beside the phrase
    // toggles the choice off, and at other times the tap does nothing. The hint button passes 0 to
    // the same toggle, the veil passes the hint's cost.
    bullseyeVeil->gameObject()->AddComponent<Button>()->onClick.AddListener(*game, [self] {
        if (self->PlayerSelectingHint) self->TogglePlayerSelectingHint(self->hintCost);
    });
    next->onClick.AddListener(*game, [self] { self->Next(); });
    retry->onClick.AddListener(*game, [self] { self->Continue(); });
    // The loss is logged when the player chooses to leave, before GoHome; the retry button goes
    // straight to Continue without logging one here.
    home->onClick.AddListener(*game, [self] {
        self->LogLose();
        self->GoHome();
    });
    return root;
}

}  // namespace Nilo
