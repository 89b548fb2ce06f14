/*
 * Builds the hub's screen of game cards from one constant table and can draw the player's eye to a
 * single card. Build lays out the page, gives each card a Play button that starts its game, and
 * returns the selector hidden. Fade, hand and cards are children of the same page, which is what
 * lets a highlight work by reordering siblings and adding up positions. A highlight lasts until
 * its Play button is tapped, another one starts or the selector is disabled.
 */
#include "hub/GameSelector.h"

#include <optional>
#include <string>

#include "app/Config.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "teashop/CookingPopup.h"
#include "ui/ButtonClickSound.h"
#include "ui/ButtonSpam.h"
#include "ui/ButtonVisuals.h"
#include "ui/FullscreenActivator.h"
#include "ui/ScrollToItem.h"
#include "ui/TabController.h"
#include "ui/UiBuild.h"

namespace Nilo {

using namespace engine;

namespace {
// One row of the table that Build turns into cards. When a row has both a game and a scene, as
// FrogSling does, the scene decides what Play loads.
struct CardInfo {
    // The main game a card starts; none for a mini-game, which loads its `scene`.
    std::optional<Enums::MainGames> game;
    // Names the card's object and is also how Build finds it again on the page, so no two rows may
    // share a name.
    const char* name;
    const char* titleKey;
    const char* scene = nullptr;
};
// The order here is the order on screen, left to right, and the index that GetCard takes.
constexpr CardInfo kCards[] = {
    {Enums::MainGames::WordPuzzles, "WordPuzzles", "main_game_word_puzzles_title"},
    {Enums::MainGames::WordSearch, "WordSearch", "main_game_word_search_title"},
    {Enums::MainGames::DailyPhrase, "DailyPhrase", "main_game_daily_phrase_title"},
    {Enums::MainGames::VodirivAdiro_Boba, "VodirivAdiro", "main_game_vodiriv_adiro_title"},
    {Enums::MainGames::FrogSling, "FrogSling", "main_game_frog_sling_title", Config::Scenes::slingScene},
    {std::nullopt, "TileMatch", "main_game_tile_match_title", Config::Scenes::tileMatchScene},
};
// Cards are 420 wide, which leaves a gap of 20 between neighbours.
constexpr float kCardSpacing = 440;
// Wider than the screen, so the selector can bring a card at either end towards the middle.
constexpr float kContentWidth = std::size(kCards) * kCardSpacing + 200;
}  // namespace

RectTransform* GameSelector::GetCard(int index) const {
    if (index < 0 || index >= static_cast<int>(_Cards.size())) return nullptr;
    return _Cards[index].get();
}

// The card must be one of the page's own, with a "Play" child that carries a Button; without that
// button no listener is added and the callback is not called.
void GameSelector::HighlightObject(RectTransform& card, Vec3 handOffset, std::function<void()> callback) {
    // An earlier highlight is taken down first, so its listener does not stay on the other card's
    // button.
    EndHighlight();
    auto* play = card.gameObject()->Find("Play");
    if (_Fade) {
        // Over the other cards, under this one: it stays bright and tappable.
        _Fade->gameObject()->SetActive(true);
        _Fade->gameObject()->SetAsLastSibling();
        card.gameObject()->SetAsLastSibling();
    }
    if (_Hand && play) {
        _Hand->gameObject()->SetActive(true);
        // Raised after the card, so the hand lies over the button it points at.
        _Hand->gameObject()->SetAsLastSibling();
        // The card's place on the page plus the button's place in the card gives the button's
        // place on the page, where the hand lives too. For the first card, (-1100, -40) and (0,
        // -230) make (-1100, -270), before handOffset is added.
        const Vec2 at = card.anchoredPosition() + RectTransform::Of(play)->anchoredPosition();
        _Hand->SetAnchoredPosition({at.x + handOffset.x, at.y + handOffset.y});
    }
    highlighted_ = play ? play->GetComponent<Button>() : nullptr;
    if (!highlighted_) return;
    highlightListener_ = highlighted_->onClick.AddListener(*this, [this, callback = std::move(callback)] {
        EndHighlight();
        if (callback) callback();
    });
}

// Can be called with no highlight showing: the fade and hand are just hidden again and no listener
// is removed. OnDisable relies on this when the selector closes.
void GameSelector::EndHighlight() {
    if (_Fade) _Fade->gameObject()->SetActive(false);
    if (_Hand) _Hand->gameObject()->SetActive(false);
    // Has to come before the Reset below, which forgets the button the listener sits on.
    if (highlighted_) highlighted_->onClick.RemoveListener(highlightListener_);
    highlighted_.Reset();
    highlightListener_ = 0;
}

GameSelector* GameSelector::Build(GameObject* parent) {
    using namespace UiBuild;
    GameObject* root = Cover(parent, "GameSelector", Color::FromBytes(214, 236, 250))->gameObject();
    Label(root, "Title", "", 84, {0, 440}, {1200, 130});
    Localize(root->Find("Title")->GetComponent<Text>(), "game_selector_title");
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 440}, {120, 120});
    close->gameObject()->AddComponent<ButtonClickSound>();
    // The cards scroll sideways inside "Cards"; their page is the first (and for now only) tab.
    GameObject* cards = Fill(root, "Cards")->gameObject();
    RectTransform* content = RectTransform::Create("Content", cards);
    // Anchored to the middle across and stretched from bottom to top, so the size below means a
    // width of 2840 (6 x 440 + 200) and the full height of "Cards".
    content->SetAnchors({0.5f, 0}, {0.5f, 1});
    content->SetSizeDelta({kContentWidth, 0});
    GameObject* page = content->gameObject();
    // Created before the cards, so it starts out beneath them; HighlightObject raises it when
    // needed.
    Cover(page, "Fade", Color::black().WithAlpha(0.6f))->gameObject()->SetActive(false);

    auto* selector = root->AddComponent<GameSelector>();
    for (int i = 0; i < static_cast<int>(std::size(kCards)); ++i) {
        const CardInfo& info = kCards[i];
        // Centres the row on the page: with six cards the first is at (0 - 2.5) x 440 = -1100 and
        // the last at 1100. Cards reach 210 further, to 1310, which leaves 110 to the edge of the
        // content.
        const float x = (i - (std::size(kCards) - 1) / 2.0f) * kCardSpacing;
        GameObject* card = Picture(page, info.name, "ui/game_card", {x, -40}, {420, 620})->gameObject();
        Label(card, "Title", "", 52, {0, 220}, {400, 90});
        Localize(card->Find("Title")->GetComponent<Text>(), info.titleKey);
        Button* play = PushButton(card, "Play", "ui/button_green", {0, -230}, {320, 120}, " ");
        Localize(card->Find("Play/Text")->GetComponent<Text>(), "generic_play");
        play->gameObject()->AddComponent<ButtonVisuals>();  // a drag from it scrolls the cards
        play->gameObject()->AddComponent<ButtonClickSound>();
        play->gameObject()->AddComponent<ButtonSpam>();  // one tap starts one game
        // game and scene are copied into the listener, so it does not depend on the loop's
        // variables. The order of the tests matters: the tea shop is picked out by its game, then
        // a scene wins over a game, and an empty game equals no game at all.
        play->onClick.AddListener(*card, [game = info.game, scene = info.scene] {
            auto controller = UIController::Instance();
            if (!controller) return;
            // The tea shop opens over the hub; the jumping and mini-games load their scene over
            // it; the word games load the word scene.
            if (game == Enums::MainGames::VodirivAdiro_Boba)
                CookingPopup::CreateKitchen();
            else if (scene)
                controller->LoadMainGame(scene);
            else if (game)
                controller->GotoWordScene(*game);
        });
        selector->_Cards.push_back(Bind<RectTransform>(*page, info.name));
    }
    Image* hand = Picture(page, "Hand", "ui/hand", {}, {140, 140});
    hand->SetRaycastTarget(false);  // it points at the button; the tap is the button's
    hand->gameObject()->SetActive(false);
    selector->_Fade = Bind<RectTransform>(*page, "Fade");
    selector->_Hand = Bind<RectTransform>(*page, "Hand");

    auto* scroll = cards->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Starts in the middle of the content, between the third card at -220 and the fourth at 220.
    scroll->SetHorizontalNormalizedPosition(0.5f);
    selector->_ScrollToItem = cards->AddComponent<ScrollToItem>();
    auto* tabs = cards->AddComponent<TabController>();
    tabs->_Scroll = scroll;
    tabs->_Panels = {Ref<GameObject>(page)};
    selector->_TabController = tabs;
    close->onClick.AddListener(*root, [screen = Ref<GameObject>(root)] {
        if (screen) screen->SetActive(false);
    });
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    // Hidden once everything is in place; whoever opens the selector activates this root.
    root->SetActive(false);
    return selector;
}

}  // namespace Nilo
