// The shop lessons in the game as the program starts it: the closet's first showing teaches gold
// notes, the garden with clovers enough teaches clovers, and both are remembered on disk.
#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/UIController.h"
#include "hub/map/MapController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::UiDriver;

constexpr const char* kCloset = "HubCanvas/Screens/Closet";
constexpr const char* kGoldNotesTutorial = "HubCanvas/Screens/Closet/GoldNotesTutorial";
constexpr const char* kCloverTutorial = "DecorationCanvas/CloverTutorial";
constexpr const char* kBanner = "DecorationCanvas/DecorationShop/Banner";
// The stone bench's id serves twice: as the name of its row in the shop's list and as the entry
// looked for among the stored owned items.
constexpr const char* kStone = "f5c7e6d8-091a-4b3c-a678-c2d3e4f5a6b7";

class ShopTutorialsRealGameTest : public testing_support::RealGameTest {
protected:
    // Time passes whether or not the tap landed, so screens and animations settle before the
    // caller looks. The result tells only whether the tap landed.
    bool Tap(const std::string& path, double seconds = 0.5) {
        const bool tapped = game.ui().Tap(path);
        game.StepSeconds(seconds);
        return tapped;
    }
    // A tap away from every button, on the lesson's shade.
    void TapAnywhere() {
        game.Tap({640, 330});
        game.StepSeconds(0.5);
    }
    static bool Shown(const char* path) {
        GameObject* object = UiDriver::Find(path);
        // False both for an object that does not exist and for one hidden by itself or by a
        // parent.
        return object && object->activeInHierarchy();
    }
    bool OpenCloset() { return game.OpenClosetFromTheMap() && Shown(kCloset); }
    static Rect WorldRect(const std::string& path) {
        // Layout is brought up to date first, so the rectangle belongs to the current state and
        // not to an earlier frame.
        Canvas::ForceUpdateCanvases();
        const auto* rect = RectTransform::Of(UiDriver::Find(path));
        // EXPECT, since ASSERT cannot be used in a function that returns a value. A missing object
        // is recorded as a failure and an empty rectangle goes back.
        EXPECT_TRUE(rect) << path;
        return rect ? rect->WorldRect() : Rect{};
    }
    // Looks into the map's own queue of places to present. Without a map the answer is false.
    static bool ClosetPresentationQueued() {
        auto map = Nilo::MapController::Instance();
        return map && std::ranges::find(map->_NewlyUnlocked, Nilo::Enums::MapLocations::Closet) !=
                          map->_NewlyUnlocked.end();
    }
};

TEST_F(ShopTutorialsRealGameTest, TheClosetsFirstShowingTeachesGoldNotesOnceAndTheFlagIsKept) {
    game.StartToHub();
    game.SkipMapPresentations();
    // Set on the live profile before the closet opens, because the opening is what starts the
    // lesson.
    App::m_PlayerProfile->_GoldNoteTut = false;  // the closet not seen yet
    ASSERT_TRUE(OpenCloset()) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("This is my closet! Tap Outfits to see what I can wear."))
        << game.VisibleTextList();
    game.Shot("gold_notes_tutorial_tab");
    EXPECT_FALSE(game.ui().IsTappable(std::string(kCloset) + "/Close")) << "the lesson comes first";
    {
        // The arrow points at the Outfits tab from below, covering none of the tabs.
        const Rect arrow = WorldRect(std::string(kGoldNotesTutorial) + "/Arrow");
        const Rect outfits = WorldRect(std::string(kCloset) + "/Tabs/outfit");
        EXPECT_GE(arrow.center().x, outfits.xMin());
        EXPECT_LE(arrow.center().x, outfits.xMax());
        // y grows upward, so the arrow's top edge must be no higher than the tabs' bottom edge,
        // give or take one unit.
        EXPECT_LE(arrow.yMax(), outfits.yMin() + 1);
        for (const char* tab : {"outfit", "hair", "accessories", "shoes", "set"})
            EXPECT_FALSE(arrow.Overlaps(WorldRect(std::string(kCloset) + "/Tabs/" + tab))) << tab;
    }

    // The tab is the only way on from the first step, and its tap brings the second text.
    ASSERT_TRUE(Tap(std::string(kCloset) + "/Tabs/outfit"));
    EXPECT_TRUE(
        game.SeesText("Outfits cost gold notes. Here you see how many you have. Finish levels to earn more!"))
        << game.VisibleTextList();
    game.StepSeconds(4);
    game.Shot("gold_notes_tutorial_counter");
    TapAnywhere();
    // Find gives nothing: the overlay is gone from the tree, not merely hidden. The flag is set by
    // the same tap.
    EXPECT_FALSE(UiDriver::Find(kGoldNotesTutorial));
    EXPECT_TRUE(App::m_PlayerProfile->_GoldNoteTut);
    ASSERT_TRUE(Tap(std::string(kCloset) + "/Close"));
    EXPECT_FALSE(Shown(kCloset));
    // Gold notes enough for an outfit: the map would present the closet to a player who had not
    // seen it.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, 1300, false);
    // The window is closed before the record is read, so what follows is what the game left on
    // disk.
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // The key on disk is _GoldNoteTutorial, while the field in memory is _GoldNoteTut. Renaming
    // the key would lose the flag of players who already had the lesson.
    EXPECT_EQ((*stored)["_GoldNoteTutorial"], true);

    // A second start in the same test: the lesson can stay away now only if the flag came back
    // from the stored record.
    game.StartToHub();
    EXPECT_FALSE(ClosetPresentationQueued()) << "the lesson had stands for the map's presentation";
    ASSERT_TRUE(OpenCloset()) << game.VisibleTextList();
    EXPECT_FALSE(UiDriver::Find(kGoldNotesTutorial));
    EXPECT_TRUE(game.ui().IsTappable(std::string(kCloset) + "/Close"));
}

// The lesson's arrow sits under the tabs; in every language their names keep inside them.
TEST_F(ShopTutorialsRealGameTest, InEveryLanguageTheClosetsTabsKeepTheirNamesInside) {
    game.StartToHub();
    game.SkipMapPresentations();
    ASSERT_TRUE(OpenCloset());
    // The close button answers, which it does not during the lesson, so the tabs are measured
    // without the overlay.
    ASSERT_TRUE(Tap(std::string(kCloset) + "/Close"));
    // Each pass starts at the map and must end there, since it opens the closet by tapping the
    // building. A failed ASSERT in the lambda leaves only that pass, not the whole test.
    testing_support::InEachLanguage(game, 0.3, [&] {
        ASSERT_TRUE(Tap("Map/MapCanvas/Closet/Building", 1));
        const auto spilling = game.SpillingTexts(std::string(kCloset) + "/Tabs");
        EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
        ASSERT_TRUE(Tap(std::string(kCloset) + "/Close"));
    });
}

TEST_F(ShopTutorialsRealGameTest, TheClosetClosedMidLessonTeachesItAgainAtTheNextShowing) {
    game.StartToHub();
    game.SkipMapPresentations();
    // Cleared so that the lesson runs, then it is taken to its second step before the closet goes
    // away.
    App::m_PlayerProfile->_GoldNoteTut = false;
    ASSERT_TRUE(OpenCloset());
    ASSERT_TRUE(Tap(std::string(kCloset) + "/Tabs/outfit"));
    ASSERT_TRUE(UiDriver::Find(kGoldNotesTutorial));
    // Closed by the game (the back key, a scene change), not by the player's close button.
    UiDriver::Find(kCloset)->SetActive(false);
    // Hiding the closet removes the overlay, and the frames give that time to happen before the
    // check.
    game.StepFrames(2);
    EXPECT_FALSE(UiDriver::Find(kGoldNotesTutorial));
    UiDriver::Find(kCloset)->SetActive(true);
    game.StepFrames(3);
    // The lesson starts over from its first text, although the tab had been tapped before.
    // Progress inside a lesson is not kept; only finishing it sets the flag.
    EXPECT_TRUE(game.SeesText("This is my closet! Tap Outfits to see what I can wear."))
        << game.VisibleTextList();
    EXPECT_FALSE(App::m_PlayerProfile->_GoldNoteTut);
}

TEST_F(ShopTutorialsRealGameTest, WithSixtyCloversTheGardenTeachesCloversThroughTheFirstPurchase) {
    game.StartToHub();
    game.SkipMapPresentations();
    // 60 is over the 50 clovers that open the shop and leaves something to count after the bench
    // is bought.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 60, false);
    // The garden is a scene of its own, so the tap is followed by a longer wait than a button on
    // the same screen needs.
    ASSERT_TRUE(Tap("Map/MapCanvas/Garden/Building", 2.5));
    ASSERT_TRUE(UiDriver::Find("DecorationCanvas")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("This is my garden! Tap Decorate to make it even prettier."))
        << game.VisibleTextList();
    game.Shot("clover_tutorial_decorate");
    EXPECT_FALSE(game.ui().IsTappable("DecorationCanvas/MapButton")) << "the lesson comes first";

    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    EXPECT_TRUE(
        game.SeesText("Decorations cost clovers. Here you see how many you have. Win games to collect more!"))
        << game.VisibleTextList();
    game.Shot("clover_tutorial_counter");
    // At the counter any tap goes on, while the steps before and after it want their own target
    // tapped.
    TapAnywhere();
    EXPECT_TRUE(game.SeesText("Pick a spot in the garden to see what you can put there."))
        << game.VisibleTextList();
    game.Shot("clover_tutorial_first_set");
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.5));
    EXPECT_TRUE(game.SeesText("Try a decoration, then buy it with your clovers. Have fun decorating!"))
        << game.VisibleTextList();
    game.Shot("clover_tutorial_last");
    TapAnywhere();
    EXPECT_FALSE(UiDriver::Find(kCloverTutorial));
    EXPECT_TRUE(App::m_PlayerProfile->_CloverTutorial);

    // Out of the lesson into the shop: the stone bench previewed and bought.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kStone + "/PriceParent/Buy"));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/BigBuy", 1));
    // 60 clovers less the bench's 30.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 30);
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Close", 1));
    ASSERT_TRUE(Tap("DecorationCanvas/MapButton", 2));
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["_CloverTutorial"], true);
    // The -1 tells a missing key apart from a balance of 0.
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "CLOVER", -1), 30);
    const auto& ids = (*stored)["_ItemsOwned"];
    EXPECT_NE(std::find(ids.begin(), ids.end(), kStone), ids.end());

    // Back in the garden with fewer than 50 clovers: the shop stays open, the lesson is not shown.
    game.StartToHub();
    ASSERT_TRUE(Tap("Map/MapCanvas/Garden/Building", 2.5));
    EXPECT_FALSE(Shown(kCloverTutorial));
    // 30 clovers are left, fewer than the 50 that first open the shop, and the lock must still be
    // off. activeSelf reads the lock's own switch, whatever its parents do.
    EXPECT_FALSE(UiDriver::Find("DecorationCanvas/Decorate/Lock")->activeSelf());
}

TEST_F(ShopTutorialsRealGameTest, OnlyTheGardenWithItsShopOpenAndTheLessonNotHadShowsIt) {
    using World = Nilo::Enums::WorldScene;
    struct Case {
        const char* name;
        World world;
        int clovers;
        bool learned;
        bool shown;
    };
    // 50 and 49 stand on either side of the shop's threshold. In the third row 10 clovers are too
    // few but the lesson was had, and it must not return. The other places have clovers enough and
    // still no lesson.
    const Case cases[] = {
        {"the garden with 50 clovers", World::Garden, 50, false, true},
        {"the garden with 49: the shop is locked", World::Garden, 49, false, false},
        {"the garden after the lesson", World::Garden, 10, true, false},
        {"the greenhouse", World::Greenhouse, 60, false, false},
        {"the treehouse", World::Treehouse, 60, false, false},
    };
    game.StartToHub();
    game.SkipMapPresentations();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clovers and flag are set while the map is up, because entering the scene is what decides
        // on the lesson. Both are written in every row, so nothing carries over.
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, c.clovers, false);
        App::m_PlayerProfile->_CloverTutorial = c.learned;
        Nilo::UIController::Instance()->GotoDecorationScene(c.world);
        ASSERT_TRUE(game.StepUntil([] { return UiDriver::Find("DecorationCanvas") != nullptr; }, 5));
        game.StepSeconds(0.5);
        EXPECT_EQ(Shown(kCloverTutorial), c.shown);
        Nilo::UIController::Instance()->LoadMap();
        // The old canvas must be gone before the next row, or that row's wait for DecorationCanvas
        // would be met at once by the scene being left.
        ASSERT_TRUE(game.StepUntil([] { return UiDriver::Find("DecorationCanvas") == nullptr; }, 5));
        game.StepSeconds(0.5);
    }
}

}  // namespace
