// The library's storybooks in the game as the program starts it: from the map into the books,
// drawing and painting pages by rubbing them in, the story of a painted page, the next book
// opening when the finished one is closed, and the rate-us prompt at the fourth painted page.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScratchCard.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "wardrobe/collections/Collections.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::CollectionsManager;
using Nilo::EconomyFunctionsLocal;
using Nilo::Collections::SketchState;
using Nilo::Enums::Currency;
using testing_support::UiDriver;

constexpr const char* kScreen = "HubCanvas/Screens/Collections";
// Without a slash at the end, unlike the closet's path, so callers add one.
constexpr const char* kBook = "HubCanvas/Screens/Collections/BigCollection";
// The buttons' labels as drawn: the item's icon, then the word.
constexpr const char* kDraw = "\xEF\xBF\xBC Draw";
constexpr const char* kPaint = "\xEF\xBF\xBC Paint";
// A page moves from N to S for a pencil and from S to R for a paintbrush. The short names let a
// test write its books as rows of pages.
constexpr SketchState N = SketchState::NotStarted;
constexpr SketchState S = SketchState::Sketched;
constexpr SketchState R = SketchState::Rendered;

class CollectionsFlowTest : public testing_support::RealGameTest {
protected:
    void Shot(const char* name) { game.Shot(name); }
    // The time passes whether or not the tap landed, and callers choose how much the screen needs
    // before the next check.
    bool Tap(const std::string& path, double seconds = 0.3) {
        const bool tapped = game.ui().Tap(path);
        game.StepSeconds(seconds);
        return tapped;
    }
    static bool Shown(const std::string& path) {
        GameObject* object = UiDriver::Find(path);
        return object && object->activeInHierarchy();
    }
    // The hub with the map's welcomes done, these pages saved and these items in the wallet.
    void Start(std::vector<std::vector<SketchState>> books, int pencils, int paintbrushes) {
        game.StartToHub();
        game.SkipMapPresentations();
        // A reference to the live profile, so the records are changed in place. The place in the
        // outer list becomes the book's CollectionName and the place in the inner one the
        // SketchIndex: {{S, N, N}} gives the first book three pages, the first of them drawn. A
        // list shorter than the book is passed on as it is.
        auto& records = App::m_PlayerProfile->CollectionsProgress;
        records.clear();
        for (std::size_t b = 0; b < books.size(); ++b) {
            auto& record = records.emplace_back(static_cast<Nilo::Enums::CollectionName>(b));
            for (std::size_t p = 0; p < books[b].size(); ++p)
                record.SketchesProgress.push_back({static_cast<int>(p), books[b][p]});
        }
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::PENCIL, pencils, false);
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::PAINTBRUSH, paintbrushes, false);
    }
    Nilo::Collections::Collections* Screen() {
        GameObject* screen = UiDriver::Find(kScreen);
        return screen ? screen->GetComponent<Nilo::Collections::Collections>() : nullptr;
    }
    ScratchCard* Card() {
        GameObject* card = UiDriver::Find(std::string(kBook) + "/BookOpen/ScratchCard");
        return card ? card->GetComponent<ScratchCard>() : nullptr;
    }
    // Opens the screen as the library building does, then the book at `cover`, at page `page`.
    bool OpenBook(int cover, int page) {
        // The screen is switched on only when it is not there yet, so a test can open a second
        // book from the same shelf.
        if (!Shown(kScreen)) {
            auto registry = Nilo::ReferenceHolder::Instance();
            if (!registry || !registry->_Collections) return false;
            registry->_Collections->SetActive(true);
            game.StepSeconds(1);
        }
        // Covers are counted from 1. A cover that cannot be opened fails here, and the caller's
        // assertion reports it.
        if (!Tap(std::string(kScreen) + "/Shelf/Covers/Cover" + std::to_string(cover) + "/Open", 0.3))
            return false;
        // Counts presses of Next from wherever the book opens. From the cover, 1 leads to the
        // first page; 0 presses nothing and leaves the book as it opened.
        for (int p = 0; p < page; ++p)
            if (!Tap(std::string(kBook) + "/Next", 0.2)) return false;
        return true;
    }
    // The library stands to the right of the first view: the player drags the map to it.
    bool TapLibrary() {
        constexpr const char* kBuilding = "Map/MapCanvas/Library/Building";
        // At most six drags, each pulling the map 500 to the left, ending as soon as the building
        // can be tapped.
        for (int drag = 0; drag < 6 && !game.ui().IsTappable(kBuilding); ++drag) {
            game.Drag({1000, 360}, {500, 360}, 10);
            game.StepSeconds(0.5);
        }
        return Tap(kBuilding, 1.5);
    }
    // Waits only briefly, so the caller finds the page still to be rubbed.
    bool PressRub() { return Tap(std::string(kBook) + "/BookOpen/BrushOrPaint/BrushOrPaintButton", 0.1); }
    // The player's finger across the whole page, row by row.
    void RubAll() {
        ScratchCard* card = Card();
        ASSERT_TRUE(card);
        // Strokes are given in the card's own coordinates with the middle at zero, hence the
        // halves on both sides.
        const Vec2 size = RectTransform::Of(card->gameObject())->rect().size();
        // Rows are 30 apart: a card 600 high would take 21 of them, from -300 to 300. The loop
        // usually has no need to reach the end, because the card fills itself near the finish and
        // then takes no more input.
        for (float y = -size.y / 2; y <= size.y / 2 && card->inputEnabled(); y += 30)
            card->Stroke({-size.x / 2, y}, {size.x / 2, y});
        game.StepSeconds(0.3);
    }
    // Counts from 0, while OpenBook counts from 1: the page opened by OpenBook(1, 1) is Page(0,
    // 0). With at(), a missing record throws instead of reading past the end.
    static SketchState Page(int book, int page) {
        return App::m_PlayerProfile->CollectionsProgress.at(book).SketchesProgress.at(page).State;
    }
};

// Between the covers the shelf itself takes the drag, though nothing of it is drawn there.
TEST_F(CollectionsFlowTest, TheShelfIsDraggedFromBetweenItsCoversWhereNothingOfItIsDrawn) {
    Start({}, 2, 0);
    // Closed and started again, so the test runs on a game that has loaded what the first run
    // kept.
    game.CloseWindow();
    game.StartToHub();
    ASSERT_TRUE(TapLibrary()) << game.VisibleTextList();
    const std::string shelf = std::string(kScreen) + "/Shelf";
    // Halfway between two covers: at 400 and 800 across, the point would be 600.
    const Vec2 between =
        (game.ui().ScreenPoint(shelf + "/Covers/Cover1") + game.ui().ScreenPoint(shelf + "/Covers/Cover2")) *
        0.5f;
    EXPECT_EQ(EventSystem::ObjectUnder(between), UiDriver::Find(shelf));
    // Brings the layout up to date before the list is built from it.
    Canvas::ForceUpdateCanvases();
    DrawList drawn;
    CanvasModule::Get().BuildDrawList(drawn);
    EXPECT_EQ(drawn.FindByPath(shelf), nullptr) << "the see-through shelf costs the renderer nothing";
    // The counterpart to the line above: a cover is found by the same kind of path, so the shelf
    // is not missing merely because the list is empty.
    EXPECT_NE(drawn.FindByPath(shelf + "/Covers/Cover1/Picture"), nullptr);

    auto* scroll = UiDriver::Find(shelf)->GetComponent<ScrollRect>();
    const float before = scroll->horizontalNormalizedPosition();
    // Dragging to the left moves the shelf on, and the position, which runs from 0 at the left end
    // to 1 at the right, must rise.
    game.Drag(between, between - Vec2{400, 0}, 10);
    game.StepSeconds(0.5);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), before) << "the shelf scrolled on";
}

TEST_F(CollectionsFlowTest, FromTheLibraryAPageOfTheFirstBookIsDrawnWithOnePencilAndSaved) {
    game.StartToHub();
    game.SkipMapPresentations();
    // Set before the restart, so the pencil spent below comes from a wallet that was stored and
    // loaded again.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::PENCIL, 2, false);
    game.CloseWindow();
    game.StartToHub();

    ASSERT_TRUE(TapLibrary()) << game.VisibleTextList();
    ASSERT_TRUE(Shown(kScreen)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Storybooks")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("The Sunny Garden")) << game.VisibleTextList();
    Shot("library");
    ASSERT_TRUE(OpenBook(1, 1));
    EXPECT_TRUE(game.SeesText("1 / 3")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText(kDraw)) << game.VisibleTextList();
    Shot("page1");
    ASSERT_TRUE(PressRub());
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 1);
    const Vec2 centre = game.ui().ScreenPoint(std::string(kBook) + "/BookOpen/ScratchCard");
    // One slanting stroke, 320 across and 120 high, is enough to show progress without covering
    // the page.
    game.Drag(centre - Vec2{160, 60}, centre + Vec2{160, 60}, 20);
    game.StepSeconds(0.3);
    EXPECT_GT(Card()->progress(), 0) << "the finger rubs the sketch in";
    Shot("rubbing");
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    const JsonValue& book = (*stored)["CollectionsProgress"][0];
    EXPECT_EQ(book["CollectionName"], "Collection1");
    // The window was closed after a single stroke, yet the page is stored as begun and one pencil
    // is gone: the payment and the page it paid for are kept together.
    EXPECT_EQ(book["SketchesProgress"][0]["State"], 1) << (*stored)["CollectionsProgress"].dump();
    EXPECT_EQ(book["SketchesProgress"][1]["State"], 0);
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "PENCIL", -1), 1);
}

// A page rubbed in to the end shines: a bright band sweeps across its picture from left to right
// over two seconds, and then the picture is as it was.
TEST_F(CollectionsFlowTest, APagePaintedToTheEndShinesWithABandSweepingAcrossIt) {
    Start({{S, N, N}}, 0, 1);
    ASSERT_TRUE(OpenBook(1, 1));
    ASSERT_TRUE(PressRub());
    RubAll();  // and 0.3 s of the shine
    // The card has filled itself and takes no more strokes, which is when the shine runs.
    ASSERT_FALSE(Card()->inputEnabled());
    const std::string picture = std::string(kBook) + "/BookOpen/PagePicture";
    // Across the middle of the page picture, a point at a quarter and one at three quarters.
    Canvas::ForceUpdateCanvases();
    // The rectangle's coordinates serve directly as pixel positions in the rendered frame, so it
    // is read only after the layout is up to date.
    const Rect page = RectTransform::Of(UiDriver::Find(picture))->WorldRect();
    const Vec2 left{page.x + page.width * 0.25f, page.center().y},
        right{page.x + page.width * 0.75f, page.center().y};
    // The usual luma weights. They add up to 1, so white is 255 and black is 0.
    auto brightness = [](Color32 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; };
    struct Seen {
        float left, right;
    };
    // Takes the named picture, then renders a frame of its own to read the two points from.
    auto look = [&](const char* name) {
        Shot(name);
        Bitmap frame = game.host().RenderFrame();
        return Seen{brightness(frame.GetPixel(static_cast<int>(left.x), static_cast<int>(left.y))),
                    brightness(frame.GetPixel(static_cast<int>(right.x), static_cast<int>(right.y)))};
    };
    // With the 0.3 s already passed in RubAll, this look comes about 0.8 s into the shine. The
    // next is at about 1.15 s, and the last at about 2.65 s, after the two seconds are over.
    game.StepSeconds(0.5);
    const Seen early = look("shine_early");
    game.StepSeconds(0.35);
    const Seen late = look("shine_late");
    game.StepSeconds(1.5);
    const Seen after = look("shine_after");
    EXPECT_EQ(UiDriver::Find(picture)->GetComponent<engine::Image>()->material().shader, "")
        << "the shine is over";
    // How far a point is lit toward white, against the picture as it is after the shine.
    auto lit = [](float now, float unlit) { return (now - unlit) / std::max(1.0f, 255 - unlit); };
    // Lighting is measured as a share of the way to white, so light and dark parts of the picture
    // compare alike: a point going from 155 to 205 has covered 50 of 100, which is 0.5. The lower
    // limit of 1 avoids a division by zero where the picture is already white. While one point is
    // lit, the other must stay within 0.05 of its resting brightness.
    EXPECT_GT(lit(early.left, after.left), 0.4f) << "the band lights the left first";
    EXPECT_LT(std::abs(lit(early.right, after.right)), 0.05f);
    EXPECT_GT(lit(late.right, after.right), 0.4f) << "then the right";
    EXPECT_LT(std::abs(lit(late.left, after.left)), 0.05f);
}

TEST_F(CollectionsFlowTest, APressTwiceSpendsOneAndAPressAfterTheRubbingNone) {
    // No records are given at all, yet the first page can be read further down: the game has made
    // them by then.
    Start({}, 3, 3);
    ASSERT_TRUE(OpenBook(1, 1));
    ASSERT_TRUE(PressRub());
    EXPECT_FALSE(game.ui().Tap(std::string(kBook) + "/BookOpen/BrushOrPaint/BrushOrPaintButton"))
        << "the button is gone while the page is rubbed";
    // Pressed again through its listeners all the same: the rubbing under way refuses it.
    auto* button = UiDriver::Find(std::string(kBook) + "/BookOpen/BrushOrPaint/BrushOrPaintButton");
    ASSERT_TRUE(button);
    button->GetComponent<Button>()->onClick.Invoke();
    // Three less one, although the listeners have run twice.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 2);
    // The book offers no way out while a page is being rubbed.
    EXPECT_FALSE(Shown(std::string(kBook) + "/Close"));

    // Rubbed to the last tenth, the card fills itself; a press before the page is shown again
    // spends nothing either.
    ScratchCard* card = Card();
    ASSERT_TRUE(card);
    const Vec2 size = RectTransform::Of(card->gameObject())->rect().size();
    // Written out instead of calling RubAll, which would step the game. The press that follows
    // must come while the card is full but before the next frame.
    for (float y = -size.y / 2; y <= size.y / 2 && card->inputEnabled(); y += 30)
        card->Stroke({-size.x / 2, y}, {size.x / 2, y});
    EXPECT_FALSE(card->inputEnabled());
    EXPECT_FLOAT_EQ(card->progress(), 1);
    button->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 2);
    // The page already counts as drawn here, so a press that got through would be paid with a
    // paintbrush. That is why both items are checked.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), 3);
    EXPECT_EQ(Page(0, 0), S);

    // Shown again: the drawn page waits for its paint.
    game.StepSeconds(0.3);
    EXPECT_TRUE(Shown(std::string(kBook) + "/Close"));
    EXPECT_TRUE(game.SeesText(kPaint)) << game.VisibleTextList();
    Shot("sketched");
    ASSERT_TRUE(PressRub());
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), 2);
    RubAll();
    EXPECT_EQ(Page(0, 0), R);
    // Lets the shine finish; the story is looked for after it.
    game.StepSeconds(2);
    EXPECT_TRUE(
        game.SeesText("Nilo planted a tiny seed by the gate. She sang to it every morning, and one day a "
                      "sunflower as tall as her "
                      "said hello!"))
        << game.VisibleTextList();
    Shot("story");
}

TEST_F(CollectionsFlowTest, APageIsPaidForByItsStateAndRefusedWithoutTheItem) {
    // A drawn page and pencils only: painting it asks for games, and nothing is spent.
    Start({{S, N, N}}, 5, 0);
    ASSERT_TRUE(OpenBook(1, 1));
    EXPECT_TRUE(Shown(std::string(kBook) + "/BookOpen/Buy")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Play for paintbrushes")) << game.VisibleTextList();
    EXPECT_FALSE(Shown(std::string(kBook) + "/BookOpen/BrushOrPaint"));
    auto* screen = Screen();
    auto books = CollectionsManager::Instance();
    ASSERT_TRUE(screen && books);
    // Asks for the page directly, since the button is hidden. The refusal must also hold here: no
    // pencil is taken for a page that needs a paintbrush, and the card does not open. Page 0 is
    // the first one.
    screen->DoScratch(books->_Collections[0], 0);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), 5);
    EXPECT_EQ(Page(0, 0), S);
    EXPECT_FALSE(Card()->inputEnabled());
    // The second page waits for the first to be painted.
    ASSERT_TRUE(Tap(std::string(kBook) + "/Next", 0.2));
    // Being drawn is not enough for the page before; it has to be painted.
    EXPECT_TRUE(Shown(std::string(kBook) + "/BookOpen/NotReady"));
    EXPECT_FALSE(Shown(std::string(kBook) + "/BookOpen/ScratchCard"));
}

TEST_F(CollectionsFlowTest, ARecordShorterThanItsBookGetsBlankPages) {
    // One stored page for a book of three.
    Start({{R}}, 1, 0);
    ASSERT_TRUE(OpenBook(1, 3));
    EXPECT_TRUE(game.SeesText("3 / 3")) << game.VisibleTextList();
    const auto& pages = App::m_PlayerProfile->CollectionsProgress.at(0).SketchesProgress;
    // Ends the test before the entries below are read if the missing pages were not added.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[1].State, N);
    EXPECT_EQ(pages[2].SketchIndex, 2);
    // The third page waits because the new second page is blank. The second itself can be drawn,
    // because the first is painted.
    EXPECT_TRUE(Shown(std::string(kBook) + "/BookOpen/NotReady"));
    ASSERT_TRUE(Tap(std::string(kBook) + "/Previous", 0.2));
    EXPECT_TRUE(game.SeesText(kDraw)) << game.VisibleTextList();
}

TEST_F(CollectionsFlowTest, TheNextBookOpensWhenTheFinishedOneIsClosed) {
    // One paintbrush for the one page still to be painted, so the rubbing below finishes the book.
    Start({{R, R, S}}, 0, 1);
    ASSERT_TRUE(OpenBook(1, 3));
    ASSERT_TRUE(PressRub());
    RubAll();
    EXPECT_TRUE(App::m_PlayerProfile->CollectionsProgress.at(0).IsCollectionCompleted());
    const std::string second = std::string(kScreen) + "/Shelf/Covers/Cover2";
    // The book is complete in the profile already, but the shelf changes only after it is closed.
    EXPECT_TRUE(Shown(second + "/Lock")) << "locked while the book is open";
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 0.5));
    EXPECT_FALSE(Shown(kBook));
    // Half a second after closing, the cover no longer answers as locked. The lock itself goes
    // later, with the unlocking.
    EXPECT_FALSE(Shown(second + "/Locked"));
    game.StepSeconds(1.6);
    Shot("unlocking");
    // About three seconds after the book was closed, the unlocking is over and the cover can be
    // opened.
    game.StepSeconds(0.9);
    EXPECT_TRUE(Shown(second + "/Open"));
    EXPECT_FALSE(Shown(second + "/Lock"));
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Shelf/Covers/Cover1/Completed"));
    EXPECT_TRUE(game.SeesText("Painted\t 0 / 3")) << game.VisibleTextList();
    // Closed again with nothing finished: nothing more unlocks.
    ASSERT_TRUE(OpenBook(2, 0));
    // This book was only looked at, so closing it must leave the third one locked.
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 0.5));
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Shelf/Covers/Cover3/Lock"));
}

TEST_F(CollectionsFlowTest, TheLastBookFinishedWithTheOthersDoneUnlocksNothingFurther) {
    // The fourth book is already painted, so finishing the third leaves no book to unlock.
    Start({{R, R, R}, {R, R, R}, {R, R, S}, {R, R, R}}, 0, 1);
    ASSERT_TRUE(OpenBook(3, 3));
    ASSERT_TRUE(PressRub());
    RubAll();
    // No book is left to work on, and -1 stands for that.
    EXPECT_EQ(CollectionsManager::Instance()->GetCurrentCollectionIndex(), -1);
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 2.5));
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Shelf/Covers/Cover4/Open"));
    EXPECT_TRUE(Shown(std::string(kScreen) + "/Shelf/Covers/Cover4/Completed"));
}

TEST_F(CollectionsFlowTest, TheRateUsPromptComesAtTheFourthPaintedPageOnly) {
    struct Row {
        const char* name;
        std::vector<std::vector<SketchState>> books;
        // Counted from 1, as OpenBook takes them.
        int book, page;  // the page rubbed, 1-based
        bool asked;
    };
    // The first book brings three painted pages to each row. In the first row the rubbed page
    // makes four; in the second, four are there already and it makes five; in the third, the
    // rubbing only draws a page, so the count stays at four and nothing is asked.
    const Row rows[] = {
        {"the fourth painted", {{R, R, R}, {S, N, N}}, 2, 1, true},
        {"the fifth painted", {{R, R, R}, {R, S, N}}, 2, 2, false},
        {"a drawing with four painted", {{R, R, R}, {R, N, N}}, 2, 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One of each item, so a row can pay whether its page is to be drawn or painted.
        Start(row.books, 1, 1);
        App::m_PlayerProfile->_SongsOwned = {"a", "b", "c"};
        ASSERT_TRUE(OpenBook(row.book, row.page));
        ASSERT_TRUE(PressRub());
        RubAll();
        game.StepSeconds(0.5);
        EXPECT_EQ(game.SeesText("Enjoying Nilo?"), row.asked) << game.VisibleTextList();
        // Each row needs a game of its own, so this one ends before the next Start.
        game.Quit();
    }
}

TEST_F(CollectionsFlowTest, ALockedBookExplainsItselfAndWithoutAPencilThePageOffersTheGames) {
    Start({}, 0, 0);
    // Also switches the screen on. Closing the book again leaves the shelf, where the second cover
    // can be tapped.
    ASSERT_TRUE(OpenBook(1, 0));
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 0.3));
    ASSERT_TRUE(Tap(std::string(kScreen) + "/Shelf/Covers/Cover2/Locked", 1));
    EXPECT_TRUE(game.SeesText("Book locked")) << game.VisibleTextList();
    EXPECT_FALSE(Shown(kBook));
    Nilo::ReferenceHolder::Instance()->CloseGenericPopup();
    game.StepSeconds(1);

    // The book was left at its cover, so one press of Next reaches the first page.
    ASSERT_TRUE(OpenBook(1, 1));
    EXPECT_TRUE(game.SeesText("Play for pencils")) << game.VisibleTextList();
    ASSERT_TRUE(Tap(std::string(kBook) + "/BookOpen/Buy/PlayGames", 1.5));
    // The offer leads out of the library and back to the map.
    EXPECT_FALSE(Shown(kScreen));
    EXPECT_TRUE(Shown("Map"));
}

TEST_F(CollectionsFlowTest, ABookKeepsItsPageWithinARunAndOpensAtItsCoverInTheNext) {
    // The second page is drawn but not painted, so the label tells which page the book has opened
    // at.
    Start({{R, S, N}}, 1, 1);
    ASSERT_TRUE(OpenBook(1, 2));
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 0.3));
    // Opened without pressing Next, so "2 / 3" can only come from the page it was left at.
    ASSERT_TRUE(Tap(std::string(kScreen) + "/Shelf/Covers/Cover1/Open", 0.3));
    EXPECT_TRUE(game.SeesText("2 / 3")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText(kPaint)) << game.VisibleTextList();
    game.CloseWindow();
    game.StartToHub();
    // The 0 presses nothing, which shows where the book opens by itself after a restart.
    ASSERT_TRUE(OpenBook(1, 0));
    EXPECT_FALSE(Shown(std::string(kBook) + "/BookOpen")) << "the cover";
    // There is nothing before the cover, so only the way forward is offered.
    EXPECT_FALSE(Shown(std::string(kBook) + "/Previous"));
    EXPECT_TRUE(Shown(std::string(kBook) + "/Next"));
}

TEST_F(CollectionsFlowTest, TheProgressLabelsFollowTheLanguage) {
    Start({{R, N, N}}, 0, 0);
    ASSERT_TRUE(OpenBook(1, 0));
    ASSERT_TRUE(Tap(std::string(kBook) + "/Close", 0.3));
    EXPECT_TRUE(game.SeesText("Painted\t1 / 3")) << game.VisibleTextList();
    // The shelf is on screen when the language changes, so labels already shown must be written
    // anew with their counts kept.
    Nilo::LocalizationManager::Instance()->ChangeLanguage(Nilo::Language::es);
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.SeesText("Pintadas\t1 / 3")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Cuentos")) << game.VisibleTextList();
}

}  // namespace
