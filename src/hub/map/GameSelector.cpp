/*
 * Builds the game selector from the card table and runs it: showing a page, finding a card and
 * drawing the eye to one. Build creates the panel hidden and stores each page's parts in three
 * element members; RegisterPages copies those into gameElements, where pages are looked up by
 * category. SetupGameSelector sets currentPage, called directly or through TabChanged, and has to
 * run before GetCard or CardOf can find cards on another page. HighlightObject leaves an undo in
 * callbacks, which OnDisable runs when the selector closes.
 */
#include "hub/map/GameSelector.h"

#include <memory>
#include <string>

#include "app/Language.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/UIActivator.h"
#include "app/UIController.h"
#include "hub/map/CasualGameOrder.h"
#include "hub/map/GameCards.h"
#include "hub/map/GameCategoryOrder.h"
#include "hub/map/GameGuide.h"
#include "hub/map/GardenGame.h"
#include "hub/map/GardenGames.h"
#include "hub/map/LoadMainGame.h"
#include "hub/map/MainGameGuide.h"
#include "hub/map/WordGameButton.h"
#include "hub/music/MusicController.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Log.h"
#include "player/ContentCatalogue.h"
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

// Centre to centre: cards are 460 wide, so 60 stays free between neighbours.
constexpr float kCardSpacing = 520;
// Wider than the view, so the selector can bring a card at either end towards the middle.
constexpr float kMinPageWidth = 2200;
// Sorting order of a highlighted card; its hand takes one more, 201, to stay on top of it.
constexpr int kHighlightSorting = 200;
// The page tabs down the left side, top to bottom in category order.
constexpr float kTabX = -820;
// Indexed by the category's number, like kPageNames, so a new category needs an entry in both.
constexpr float kTabY[] = {230, 30, -170};
// These also name the page, tab and glow objects; Build looks up "KitchenTab" and "WordsTab"
// again, so a rename here has to be made there too.
constexpr const char* kPageNames[] = {"Kitchen", "Words", "Frog"};

// A category past the end of the names gets the plain "Page" instead of reading outside the array.
const char* PageName(Enums::GameCategories category) {
    const auto i = static_cast<std::size_t>(category);
    return i < std::size(kPageNames) ? kPageNames[i] : "Page";
}

// A game's guide: its title, its how-to and a close button, over the selector.
GameObject* BuildGuide(GameObject* parent, const std::string& titleKey, const std::string& howToKey,
                       const std::string& picture) {
    using namespace UiBuild;
    // The root fills the parent and holds both the dimming and the frame. GameGuide sits on this
    // root, so closing it removes everything built here at once.
    GameObject* root = Fill(parent, "Guide")->gameObject();
    Cover(root, "Fade", Color::FromBytes(46, 32, 64).WithAlpha(0.6f));
    GameObject* frame = Picture(root, "Frame", "ui/popup_frame", {0, 0}, {1100, 760})->gameObject();
    Label(frame, "Title", "", 64, {0, 262}, {760, 90});
    Localize(frame->Find("Title")->GetComponent<Text>(), titleKey);
    // The picture spans x -440 to -60 and the how-to -20 to 450, so they sit side by side; without
    // a picture the text keeps its place on the right.
    if (!picture.empty()) Picture(frame, "Picture", picture, {-250, -60}, {380, 300});
    Text* howTo = Label(frame, "HowTo", "", 40, {215, -60}, {470, 380});
    howTo->SetAlignment(TextAnchor::MiddleLeft);
    Localize(howTo, howToKey);
    Button* close = PushButton(frame, "Close", "ui/button_close", {470, 300}, {110, 110});
    auto* guide = root->AddComponent<GameGuide>();
    guide->_Close = close;
    return root;
}

}  // namespace

std::optional<Enums::GameCategories> GameSelector::PageOf(Enums::MainGames game) {
    // Loaded on the first call and kept for the rest of the run, so it answers without a selector
    // having been built. Build loads its own table.
    static const GameCards table = GameCards::Load();
    const std::string name(EnumNames<Enums::MainGames>::ToName(game));
    // Matched by enum name; the first card with that name decides the page.
    for (const auto& card : table.cards)
        if (card.game == name) return card.page;
    return std::nullopt;
}

void GameSelector::Awake() {
    RegisterPages();
}

void GameSelector::OnEnable() {
    // Shown without a page asked for (the way back from a game): the last page, laid out again
    // if nothing is on show yet.
    RegisterPages();
    // A page that was on show keeps its active flag while the selector is hidden, so coming back
    // skips the setup and the scroll isn't centred again.
    auto it = gameElements.find(currentPage);
    if (it != gameElements.end() && it->second.content && !it->second.content->gameObject()->activeSelf())
        SetupGameSelector(currentPage);
}

void GameSelector::RegisterPages() {
    // The kitchen key stands for all three, as they are added together, so later calls do nothing.
    // The map holds copies: changing the element members afterwards doesn't reach it.
    if (gameElements.contains(Enums::GameCategories::KitchenGames)) return;
    gameElements[Enums::GameCategories::KitchenGames] = kitchenGamesElements;
    gameElements[Enums::GameCategories::WordGames] = wordGamesElements;
    gameElements[Enums::GameCategories::FrogGames] = frogGamesElements;
}

void GameSelector::SetupGameSelector(Enums::GameCategories category) {
    RegisterPages();
    // Everything is switched off first, whatever was on show, so the code below has to switch on
    // only the chosen page and no earlier page can stay visible.
    for (auto& [key, page] : gameElements) {
        if (page.content) page.content->gameObject()->SetActive(false);
        if (page.navigationIcon) page.navigationIcon->SetActive(false);
        for (auto& header : page.titleContent)
            if (header) header->SetActive(false);
    }
    if (_EnglishWordDescription) _EnglishWordDescription->SetActive(false);
    currentPage = category;
    auto it = gameElements.find(category);
    if (it != gameElements.end()) {
        GameElements& page = it->second;
        if (_TitleText) LocalizationExtensions::SetLocalizedText(*_TitleText, page.title);
        if (page.content) page.content->gameObject()->SetActive(true);
        if (page.navigationIcon) page.navigationIcon->SetActive(true);
        for (auto& header : page.titleContent)
            if (header) header->SetActive(true);
        if (_Scroll && page.content) {
            _Scroll->SetContent(page.content.get());
            _Scroll->SetHorizontalNormalizedPosition(0.5f);  // the page opens centred
        }
    }
    // Passes the category's number as the tab index. Build adds tabs in table order, so the table
    // has to list its pages in category order for the two to agree.
    if (_TabController) _TabController->ChangeTab(static_cast<int>(category), false, false);
    // The note appears on the word page alone, and only when a localization manager reports a
    // language other than English; without a manager it stays hidden.
    auto localization = LocalizationManager::Instance();
    if (category == Enums::GameCategories::WordGames && _EnglishWordDescription && localization &&
        localization->GetCurrentLanguage() != Nilo::Language::en)
        _EnglishWordDescription->SetActive(true);
    // Comes last: if activation runs OnEnable, it finds the page's content already active and
    // doesn't set the page up a second time.
    gameObject()->SetActive(true);
}

RectTransform* GameSelector::GetCard(int index) const {
    auto it = gameElements.find(currentPage);
    const GameElements* page = it != gameElements.end() ? &it->second : nullptr;
    if (!page || !page->content) return nullptr;
    GameObject* content = page->content->gameObject();
    // Build puts nothing but cards directly under a page, so a child index is a card index.
    // Negative or too large ones give null.
    if (index < 0 || index >= content->childCount()) return nullptr;
    return RectTransform::Of(content->GetChild(index));
}

// Works because Build names each card object after its game's enum name. It searches the current
// page alone; PageOf tells which page to show first.
RectTransform* GameSelector::CardOf(Enums::MainGames game) const {
    auto it = gameElements.find(currentPage);
    if (it == gameElements.end() || !it->second.content) return nullptr;
    return RectTransform::Of(
        it->second.content->gameObject()->Find(EnumNames<Enums::MainGames>::ToName(game)));
}

// A card without a "Play" child is still dimmed around and lifted, but gets no hand and no
// listener, so its highlight lasts until the selector is disabled.
void GameSelector::HighlightObject(RectTransform& card, Vec3 handOffset, bool scrollEnabled,
                                   std::function<void()> callback) {
    if (_Fade) _Fade->SetActive(true);
    GameObject* play = card.gameObject()->Find("Play");
    Ref<GameObject> hand;
    if (_Hand && play) {
        // A copy is used so that the hidden original stays ready for the next highlight and each
        // undo can destroy its own hand.
        GameObject* copy = Instantiate(_Hand.get(), _Hand->parent());
        const Vec3 at = play->transform.position();
        // The offset is in the hand's local units, so it is scaled to world units: an offset of
        // 100 at a scale of 0.5 moves the hand by 50.
        const Vec3 scale = copy->transform.lossyScale();
        copy->transform.SetPosition({at.x + handOffset.x * scale.x, at.y + handOffset.y * scale.y, at.z});
        copy->SetActive(true);
        // Over the lifted card.
        auto* handCanvas = copy->AddComponent<Canvas>();
        handCanvas->SetOverrideSorting(true);
        handCanvas->SetSortingOrder(kHighlightSorting + 1);
        hand = copy;
    }
    // The card gets its own canvas with its own sorting order, which lifts it above the dimming
    // without moving it in the hierarchy. Destroying that canvas later puts it back.
    auto* canvas = card.gameObject()->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kHighlightSorting);
    if (_Scroll) _Scroll->SetEnabled(scrollEnabled);
    Button* button = play ? play->GetComponent<Button>() : nullptr;

    // Runs once, whether the player followed the hand or the selector closed first.
    auto done = std::make_shared<bool>(false);
    // The listener ids exist only after restore has been created, so restore shares this pair and
    // reads it when it runs.
    auto ids = std::make_shared<std::pair<UiEvent<>::ListenerId, UiEvent<>::ListenerId>>();
    // Held as Refs and tested in restore, since the button, canvas or hand may be destroyed before
    // the highlight ends.
    Ref<Button> target(button);
    Ref<Canvas> lifted(canvas);
    std::function<void()> restore = [this, done, ids, target, lifted, hand] {
        // One copy of restore hangs on the button and another waits in callbacks. They share the
        // flag, so after a tap the copy that OnDisable runs returns here.
        if (*done) return;
        *done = true;
        // Scrolling comes back on even if the highlight had switched it off.
        if (_Scroll) _Scroll->SetEnabled(true);
        if (_Fade) _Fade->SetActive(false);
        if (lifted) Destroy(lifted.get());
        if (hand) Destroy(hand.get());
        if (target) {
            target->onClick.RemoveListener(ids->first);
            target->onClick.RemoveListener(ids->second);
        }
    };
    if (button) {
        // The callback is a listener of its own, not part of restore, so closing the selector
        // cleans up without calling it.
        ids->first = button->onClick.AddListener(*this, [callback = std::move(callback)] {
            if (callback) callback();
        });
        ids->second = button->onClick.AddListener(*this, restore);
    }
    callbacks.push_back(std::move(restore));
}

void GameSelector::OnDisable() {
    // The list is moved out before the loop, so a restore that leads to a new highlight adds to
    // callbacks without disturbing the iteration.
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& restore : pending)
        if (restore) restore();
}

// Lays out the fixed parts, then one page with its tab for each page in the table, and last joins
// them to the selector. Objects made later are drawn over earlier siblings, so the creation order
// matters.
GameSelector* GameSelector::Build(GameObject* parent) {
    using namespace UiBuild;
    const GameCards table = GameCards::Load();
    const ContentCatalogue catalogue = ContentCatalogue::Load(Assets::Path("content"));

    GameObject* root = Cover(parent, "GameSelector", Color::FromBytes(216, 241, 255))->gameObject();
    Picture(root, "Backdrop", "selector/background", {}, kReferenceResolution)->SetRaycastTarget(false);
    GameObject* headers = Rect(root, "Headers", {0, 430}, {900, 160})->gameObject();
    Text* title = Label(root, "Title", "", 72, {0, 436}, {760, 110});
    ShrinkToFit(title);
    Button* close = PushButton(root, "Close", "ui/button_close", {860, 440}, {120, 120});
    close->gameObject()->AddComponent<ButtonClickSound>();
    Text* english = Label(root, "EnglishWords", "", 34, {0, -470}, {1400, 60});
    Localize(english, "selector_english_words");
    english->SetColor(Color::FromBytes(74, 53, 72));  // ink: it stands on the pale meadow
    english->gameObject()->SetActive(false);

    // The cards scroll sideways inside "Cards"; each page is one content of that scroll.
    GameObject* cards = Rect(root, "Cards", {90, -40}, {1700, 700})->gameObject();
    GameObject* nav = Rect(root, "Navigation", {0, 0}, {0, 0})->gameObject();
    Picture(nav, "Bar", "selector/nav_bar", {kTabX, 30}, {200, 640})->SetRaycastTarget(false);

    auto* selector = root->AddComponent<GameSelector>();
    selector->_TitleText = title;
    selector->_EnglishWordDescription = english->gameObject();
    auto* scroll = cards->AddComponent<ScrollRect>();
    scroll->SetVertical(false);
    // Clamped keeps a drag from pulling the page past its ends.
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto* tabs = cards->AddComponent<TabController>();
    tabs->_Scroll = scroll;
    auto* casualOrder = cards->AddComponent<CasualGameOrder>();
    GameObject* fadeHolder = nullptr;
    // Hidden templates, copied under the selector when an info button asks.
    GameObject* templates = Rect(root, "Templates", {}, {0, 0})->gameObject();
    // The guides below stay active themselves and are hidden only by this holder, so a copy placed
    // under the selector shows up.
    templates->SetActive(false);

    for (const auto& page : table.pages) {
        const int index = static_cast<int>(page.category);
        const char* name = PageName(page.category);
        // These point into the local table, so whatever outlives Build, such as the listeners
        // below, has to copy the strings it needs.
        const auto pageCards = table.CardsOf(page.category);
        RectTransform* content = RectTransform::Create(name, cards);
        // Anchored to the middle and stretched from bottom to top, so the zero height below means
        // exactly as high as the view.
        content->SetAnchors({0.5f, 0}, {0.5f, 1});
        // Three cards need 3 * 520 + 140 = 1700, so the minimum of 2200 applies and leaves 250 to
        // scroll each way in the 1700 view. Four need 2220 and set the width themselves, with 100
        // free outside each end card.
        const float width =
            std::max(kMinPageWidth, static_cast<float>(pageCards.size()) * kCardSpacing + 140);
        content->SetSizeDelta({width, 0});
        GameObject* pageObject = content->gameObject();
        // Centres the row on the page: three cards stand at -520, 0 and 520, four at -780, -260,
        // 260 and 780. The cast comes before the subtraction, so an empty page doesn't wrap the
        // unsigned size.
        const float first = -(static_cast<float>(pageCards.size()) - 1) * kCardSpacing / 2;
        for (std::size_t i = 0; i < pageCards.size(); ++i) {
            const GameCards::Card& info = *pageCards[i];
            const bool inBuild = GameCards::IsInBuild(info.game);
            const float x = first + static_cast<float>(i) * kCardSpacing;
            // The object's name is the game's name, which CardOf searches for.
            GameObject* card =
                Picture(pageObject, info.game, "ui/game_card", {x, 0}, {460, 620})->gameObject();
            Image* picture = Picture(card, "Picture", info.picture, {0, 2}, {380, 290});
            picture->SetRaycastTarget(false);
            Text* cardTitle = Label(card, "Title", "", 46, {0, 218}, {380, 84});
            // Clear of the info button on the ribbon's right end, and so of its left end too.
            ShrinkToFit(cardTitle, 54, 18);
            // The blank label is a placeholder; the next line finds it as "Play/Text" and gives it
            // the localized word.
            Button* play = PushButton(card, "Play", "ui/button_green", {0, -222}, {320, 116}, " ");
            Localize(card->Find("Play/Text")->GetComponent<Text>(), "generic_play");
            play->gameObject()->AddComponent<ButtonVisuals>();  // a drag from it scrolls the cards
            // The word and mini-game cards click in their own play.
            if (info.start == GameCards::Start::Scene || info.start == GameCards::Start::Kitchen)
                play->gameObject()->AddComponent<ButtonClickSound>();
            play->gameObject()->AddComponent<ButtonSpam>();  // one tap starts one game
            // Same place and size as the play button; ShowPlayable below is told which state the
            // card is in.
            Button* locked = PushButton(card, "Locked", "selector/button_locked", {0, -222}, {320, 116}, " ");
            Text* soon = card->Find("Locked/Text")->GetComponent<Text>();
            soon->SetFontSize(40);
            Localize(soon, "selector_coming_soon");
            locked->gameObject()->AddComponent<ButtonVisuals>();
            locked->onClick.AddListener(*card, [game = info.game] {
                if (auto music = MusicController::Instance())
                    music->PlaySoundEffect(Enums::SoundEffects::ButtonClick);
                Log::Info("Game selector: " + game + " is coming soon");
            });
            Button* infoButton = PushButton(card, "Info", "selector/button_info", {178, 262}, {84, 84});

            // Every case has to set this, as it is used unchecked after the switch.
            GameButton* button = nullptr;
            switch (info.start) {
                case GameCards::Start::Word: {
                    auto* word = card->AddComponent<WordGameButton>();
                    // A name that is no main game falls back to WordPuzzles.
                    word->_Type =
                        EnumNames<Enums::MainGames>::ParseOr(info.game, Enums::MainGames::WordPuzzles);
                    button = word;
                    break;
                }
                case GameCards::Start::Scene:
                    play->gameObject()->AddComponent<LoadMainGame>()->_Scene = info.scene;
                    button = card->AddComponent<GameButton>();
                    break;
                case GameCards::Start::Kitchen:
                    play->onClick.AddListener(*card, [] { GameCards::OpenKitchen(); });
                    button = card->AddComponent<GameButton>();
                    break;
                case GameCards::Start::MiniGame: {
                    auto* mini = card->AddComponent<GardenGame>();
                    mini->_Title = cardTitle;
                    mini->_Icon = picture;
                    mini->_IconTransform = RectTransform::Of(picture->gameObject());
                    Image* sparkle = Picture(card, "Sparkle", "ui/sparkles", {0, 40}, {400, 320});
                    sparkle->SetRaycastTarget(false);
                    sparkle->gameObject()->SetActive(false);
                    mini->_Sparkle = sparkle->gameObject();
                    auto* filler = card->AddComponent<GardenGames>();
                    filler->_GameIcon = mini;
                    filler->inBuild = inBuild;
                    // The loop doesn't stop at a match, so the last record of that name wins; with
                    // none, _Type keeps its default. The guide's index is read from _Type, so it
                    // has to follow this loop.
                    for (const auto& record : catalogue.miniGames)
                        if (EnumNames<Enums::MiniGames>::ToName(record.Type) == info.game)
                            filler->_Type = record;
                    const auto index = static_cast<std::size_t>(filler->_Type.Type);
                    auto& guides = selector->_MiniGameGuides;
                    // Grows only as far as needed: number 4 in a list of two makes it five long,
                    // with 2 and 3 empty until their own cards come.
                    if (guides.size() <= index) guides.resize(index + 1);
                    guides[index] = BuildGuide(templates, info.title, info.howTo, info.picture);
                    button = mini;
                    break;
                }
            }
            button->_PlayBtn = play;
            button->_LockedBtn = locked;
            button->_Info = infoButton;
            button->ShowPlayable(inBuild);
            if (info.start != GameCards::Start::MiniGame) {
                Localize(cardTitle, info.title);
                auto* guide = infoButton->gameObject()->AddComponent<MainGameGuide>();
                guide->_Type = info.game;
                // Unlike the mini games' templates, this guide is built when asked for, under the
                // object passed in, from strings the lambda copied.
                guide->_Guide = [title = info.title, howTo = info.howTo, pictureName = info.picture](
                                    GameObject* at) { return BuildGuide(at, title, howTo, pictureName); };
            }
            // The mini game's card takes its title from its record, and its guide from the hub
            // registry.
            const int casual = info.game == "VodirivAdiro_Boba" ? 0 : info.game == "FrogSling" ? 1 : -1;
            if (casual >= 0) {
                auto& order = casualOrder->_MainCasualGames;
                // The cards may come in either order: if FrogSling is first, the list grows to two
                // and slot 0 stays empty until the other card fills it.
                if (static_cast<int>(order.size()) <= casual) order.resize(casual + 1);
                order[casual] = RectTransform::Of(card);
            }
        }
        if (!fadeHolder) fadeHolder = pageObject;

        // The page's header and its tab.
        Image* header = Picture(headers, name, page.header, {}, {900, 160});
        header->SetRaycastTarget(false);
        // Made before the tab, so it lies behind the icon; at 210 against 150 it shows 30 on each
        // side.
        Image* glow =
            Picture(nav, std::string(name) + "Selected", "ui/glow", {kTabX, kTabY[index]}, {210, 210});
        glow->SetRaycastTarget(false);
        Button* tab =
            PushButton(nav, std::string(name) + "Tab", page.icon, {kTabX, kTabY[index]}, {150, 150});
        tab->gameObject()->AddComponent<ButtonClickSound>();
        // Tab and panel are added in pairs, so both share one index.
        tabs->AddTab(tab);
        tabs->AddPanel(pageObject);
        GameElements elements{page.title,
                              Ref<RectTransform>(content),
                              {Ref<GameObject>(header->gameObject())},
                              Ref<GameObject>(glow->gameObject())};
        switch (page.category) {
            case Enums::GameCategories::KitchenGames:
                selector->kitchenGamesElements = elements;
                break;
            case Enums::GameCategories::WordGames:
                selector->wordGamesElements = elements;
                break;
            case Enums::GameCategories::FrogGames:
                selector->frogGamesElements = elements;
                break;
        }
        // Every page starts hidden, which is how OnEnable can tell that nothing is on show yet.
        pageObject->SetActive(false);
    }
    // The index is taken as the category's number. The Ref is tested because the selector may be
    // gone when a tab reports.
    tabs->TabChanged = [self = Ref<GameSelector>(selector)](int index) {
        if (self) self->SetupGameSelector(static_cast<Enums::GameCategories>(index));
    };
    auto* categoryOrder = nav->AddComponent<GameCategoryOrder>();
    categoryOrder->_Casual = RectTransform::Of(nav->Find("KitchenTab"));
    categoryOrder->_Word = RectTransform::Of(nav->Find("WordsTab"));
    // The heights as built, 230 for the kitchen tab and 30 for the words; a swap exchanges them.
    categoryOrder->_CasualY = kTabY[0];
    categoryOrder->_WordY = kTabY[1];

    // The dimming and the pointing hand of a highlight, over the cards.
    Image* fade = Cover(root, "Fade", Color::FromBytes(46, 32, 64).WithAlpha(0.6f));
    fade->gameObject()->SetActive(false);
    Image* hand = Picture(root, "Hand", "ui/hand", {}, {140, 140});
    hand->SetRaycastTarget(false);  // it points at the button; the tap is the button's
    hand->gameObject()->SetActive(false);
    selector->_Fade = fade->gameObject();
    selector->_Hand = hand->gameObject();
    selector->_Scroll = scroll;
    selector->_TabController = tabs;
    selector->_ScrollToItem = cards->AddComponent<ScrollToItem>();

    // Closing hands over to the UI controller; the listener doesn't hide the selector itself.
    close->onClick.AddListener(*root, [] {
        if (auto controller = UIController::Instance()) controller->GotoDecroationScene();
    });
    root->AddComponent<UIActivator>();
    root->AddComponent<FullscreenActivator>();
    root->SetActive(false);
    return selector;
}

}  // namespace Nilo
