// The garden in the game as the program starts it: from the map into the place, the shop's bench,
// a preview, a clover purchase, back to the map, and the choice found again after a restart.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "app/App.h"
#include "app/UIController.h"
#include "hub/map/MapDragCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/AdManager.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::UiDriver;

// These ids name the rows in the shop and are also what the profile stores. In the garden, the
// wooden bench, the stone bench and the swing appear as Option1, Option2 and Option3.
constexpr const char* kWooden = "e4b6d5c7-f809-4a2b-9567-b1c2d3e4f5a6";
constexpr const char* kStone = "f5c7e6d8-091a-4b3c-a678-c2d3e4f5a6b7";
constexpr const char* kSwing = "06d8f7e9-1a2b-4c4d-b789-d3e4f5a6b7c8";
constexpr const char* kSunflowers = "6338c8eb-099d-40ff-ad94-4ce9b1424a94";
constexpr const char* kGlazedPot = "390bca1c-4d5e-4f70-aabc-a6b7c8d9e0f1";
constexpr const char* kBanner = "DecorationCanvas/DecorationShop/Banner";

class DecorationRealGameTest : public testing_support::RealGameTest {
protected:
    void Shot(const char* name) { game.Shot(name); }
    // The wait follows whether or not the tap landed. Steps that open a window or change the scene
    // pass a longer time, so that what they bring is there for the next check.
    bool Tap(const std::string& path, double seconds = 0.4) {
        const bool tapped = game.ui().Tap(path);
        game.StepSeconds(seconds);
        return tapped;
    }
    // The first active child decides, so the bench is expected to show one option at a time. No
    // bench, or no active child, is simply false.
    static bool Shown(const std::string& option) {
        GameObject* bench = UiDriver::Find("Garden/garden-bench");
        if (!bench) return false;
        for (int i = 0; i < bench->childCount(); ++i) {
            GameObject* child = bench->GetChild(i);
            if (child->activeSelf()) return child->name == option;
        }
        return false;
    }
    // Starts from the map with nothing lying over the building, which is why callers skip the
    // map's presentations first. Either the scene's name or its canvas counts as having arrived.
    bool EnterGarden() {
        if (!Tap("Map/MapCanvas/Garden/Building", 2.5)) return false;
        return game.ActiveScene() == "Decoration" || UiDriver::Find("DecorationCanvas");
    }
};

// The balance is 60 and the stone bench costs 30, so half must remain. The result is looked at
// three times: in the running game, in the stored profile, and in the garden after another start.
TEST_F(DecorationRealGameTest, ABenchPreviewedThenBoughtForCloversStaysInTheGarden) {
    game.StartToHub();
    game.SkipMapPresentations();
    App::m_PlayerProfile->_CloverTutorial = true;  // the garden's lesson in clovers was had
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 60, false);
    // Closing and starting again sends the lesson and the clovers through storage, so the garden
    // is entered with what was saved and not just with what was set in memory.
    game.CloseWindow();
    game.StartToHub();
    ASSERT_TRUE(EnterGarden()) << game.VisibleTextList();
    EXPECT_TRUE(Shown("Option1"));  // the wooden bench, as authored
    // Nilo strolls about the garden, the camera on her at the place's size.
    GameObject* nilo = UiDriver::Find("Nilo");
    ASSERT_TRUE(nilo);
    // Kept as a copy, to have something to measure her stroll against twelve seconds later.
    const Vec3 first = nilo->transform.position();
    game.StepSeconds(12);
    EXPECT_GT(Vec3::Distance(nilo->transform.position(), first), 0.5f);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 7);
    // 60 clovers buy the cheapest flowers: the decorate button says so.
    EXPECT_TRUE(UiDriver::Find("DecorationCanvas/Decorate/Badge")->activeSelf());
    Shot("garden");

    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    ASSERT_TRUE(game.SeesText("Garden bench")) << game.VisibleTextList();
    for (const char* set : {"Flower bed", "Fountain", "Birdhouse"}) EXPECT_TRUE(game.SeesText(set)) << set;
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.2));
    ASSERT_TRUE(game.SeesText("Stone bench")) << game.VisibleTextList();
    // The swing is previewed, then the stone: the place shows the one looked at.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/06d8f7e9-1a2b-4c4d-b789-d3e4f5a6b7c8/PriceParent/Buy"));
    EXPECT_TRUE(Shown("Option3"));
    // A second preview takes the place of the first without a purchase between them, so only the
    // stone bench may show.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kStone + "/PriceParent/Buy"));
    EXPECT_TRUE(Shown("Option2"));
    // The previewed bench is lit up.
    EXPECT_EQ(UiDriver::Find("Garden/garden-bench/Option2")->GetComponent<SpriteRenderer>()->material.shader,
              SpriteRenderer::HighlightShader);
    Shot("preview");
    ASSERT_TRUE(Tap(std::string(kBanner) + "/BigBuy", 1));
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 30);
    EXPECT_TRUE(Shown("Option2"));
    // A reference into the running game's profile. Once the window is closed, the checks go to the
    // stored copy instead.
    const auto& owned = App::m_PlayerProfile->_ItemsOwned;
    EXPECT_NE(std::ranges::find(owned, std::string(kStone)), owned.end());
    Shot("bought");

    // Back to the sets: every set with something left to get carries a badge.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Back", 1));
    EXPECT_TRUE(game.SeesText("Flower bed"));
    EXPECT_TRUE(UiDriver::Find(std::string(kBanner) + "/Sets/garden-flowerbed/Badge")->activeSelf());
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Close", 1));
    ASSERT_TRUE(Tap("DecorationCanvas/MapButton", 2));
    EXPECT_FALSE(UiDriver::Find("DecorationCanvas"));
    // The map's picture bounds the camera again.
    auto camera = Nilo::MapDragCamera::Instance();
    // Both are needed: the camera itself, and the picture it takes its bounds from, which is read
    // on the next line.
    ASSERT_TRUE(camera && camera->_Renderer);
    EXPECT_TRUE(camera->_Renderer->gameObject()->CompareTag("Boundary"));
    // The game is closed before its stored profile is read, so the checks below see what a player
    // would come back to.
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // The fallback of -1 can't be a real balance, so a missing entry fails instead of passing for
    // some amount.
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "CLOVER", -1), 30);
    EXPECT_EQ((*stored)["_TotalDecorationsUnlocked"], 1);
    const auto& ids = (*stored)["_ItemsOwned"];
    EXPECT_NE(std::find(ids.begin(), ids.end(), kStone), ids.end());
    // The choice is stored by place and then by slot, with the option's id as its value. A failure
    // prints the whole branch.
    EXPECT_EQ((*stored)["_PlayerDecorationData"]["Garden"]["_Decorations"]["garden-bench"], kStone)
        << (*stored)["_PlayerDecorationData"].dump();

    game.StartToHub();
    ASSERT_TRUE(EnterGarden());
    EXPECT_TRUE(Shown("Option2"));
}

TEST_F(DecorationRealGameTest, APreviewClosedUnboughtLeavesTheChosenOptionOnScreenAndOnDisk) {
    game.StartToHub();
    game.SkipMapPresentations();
    App::m_PlayerProfile->_CloverTutorial = true;
    // 55 would pay for the stone bench at 30, so nothing stops that purchase but the player
    // closing the shop.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 55, false);
    ASSERT_TRUE(EnterGarden());
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.2));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kStone + "/PriceParent/Buy"));
    // Two options are previewed in turn, so closing must go back to the chosen one and not merely
    // to the one looked at before.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/06d8f7e9-1a2b-4c4d-b789-d3e4f5a6b7c8/PriceParent/Buy"));
    EXPECT_TRUE(Shown("Option3"));
    // Closed without buying: the wooden bench again, and it is what the profile keeps.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Close", 1));
    EXPECT_TRUE(Shown("Option1"));
    const auto* place = App::m_PlayerProfile->_PlayerDecorationData.Find("Garden");
    ASSERT_TRUE(place);
    // The wooden bench was never picked in this test, yet the profile holds its id, not an empty
    // entry or the id of a preview.
    EXPECT_EQ(place->_Decorations.Get("garden-bench"), kWooden);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 55);
}

TEST_F(DecorationRealGameTest, TheRowBeingPreviewedShowsItsMarkBesideItsPriceNotUnderIt) {
    game.StartToHub();
    game.SkipMapPresentations();
    App::m_PlayerProfile->_CloverTutorial = true;
    // Less than the stone bench's price of 30: a preview asks for no clovers.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 10, false);
    ASSERT_TRUE(EnterGarden());
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.2));
    const std::string row = std::string(kBanner) + "/Items/" + kStone;
    ASSERT_TRUE(Tap(row + "/PriceParent/Buy"));
    Shot("decoration-preview-mark");
    GameObject* mark = UiDriver::Find(row + "/Complete");
    ASSERT_TRUE(mark && mark->activeInHierarchy());
    // The layout has to be brought up to date before the rectangles are read, or they could be
    // those from before the mark appeared.
    Canvas::ForceUpdateCanvases();
    const Rect at = RectTransform::Of(mark)->WorldRect();
    const Rect price = RectTransform::Of(UiDriver::Find(row + "/PriceParent/Buy"))->WorldRect();
    EXPECT_FALSE(at.Overlaps(price)) << "the mark " << at.xMin() << ".." << at.xMax()
                                     << " lies under the price " << price.xMin() << ".." << price.xMax();
    // Keeping clear of the price isn't enough, as a mark pushed out of the row altogether would
    // manage that too.
    EXPECT_TRUE(testing_support::Inside(at, RectTransform::Of(UiDriver::Find(row))->WorldRect()));
}

TEST_F(DecorationRealGameTest, ShortOfCloversTheNotEnoughPopupShowsAndThePreviewStays) {
    game.StartToHub();
    game.SkipMapPresentations();
    App::m_PlayerProfile->_CloverTutorial = true;  // the shop is open to them with any balance
    // One clover short of the stone bench's price, the closest a purchase can come and still be
    // refused.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 29, false);
    ASSERT_TRUE(EnterGarden());
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.2));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kStone + "/PriceParent/Buy"));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/BigBuy", 1));
    // The popup shows the balance against the price.
    EXPECT_TRUE(game.SeesText("29 / 30")) << game.VisibleTextList();
    // A refused purchase must not end the preview: the stone bench stays in view although it isn't
    // owned, and the balance is as it was.
    EXPECT_TRUE(Shown("Option2"));
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 29);
    const auto& owned = App::m_PlayerProfile->_ItemsOwned;
    EXPECT_EQ(std::ranges::find(owned, std::string(kStone)), owned.end());
}

TEST_F(DecorationRealGameTest, WithFortyNineCloversTheDecorateButtonOffersTheGames) {
    game.StartToHub();
    game.SkipMapPresentations();
    // The clover lesson isn't marked as had here, so the balance decides whether the shop opens.
    // 49 is just too few: in the rating test below, 50 opens it with the lesson still not had.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 49, false);
    ASSERT_TRUE(EnterGarden());
    EXPECT_TRUE(UiDriver::Find("DecorationCanvas/Decorate/Lock")->activeSelf());
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    EXPECT_TRUE(game.SeesText("Collect clovers")) << game.VisibleTextList();
    // The shop exists in the scene but is inactive, which shows that the tap led to the games
    // instead.
    EXPECT_FALSE(UiDriver::Find("DecorationCanvas/DecorationShop")->activeSelf());
}

TEST_F(DecorationRealGameTest, WithNoCloversTheDecorateButtonIsDrawnInGreys) {
    game.StartToHub();
    game.SkipMapPresentations();
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 0, false);
    ASSERT_TRUE(EnterGarden());
    Shot("garden_no_clovers");
    const Bitmap frame = game.host().RenderFrame();
    // The button's place in screen pixels, used below to pick points out of the rendered frame.
    const Vec2 at = game.ui().ScreenPoint("DecorationCanvas/Decorate");
    // Points on the round button, clear of its lock (up on the right): grey, where the grass and the
    // path about it are green and cream.
    for (const Vec2 offset : {Vec2{-45, 0}, Vec2{0, -45}, Vec2{-30, 30}, Vec2{30, -30}}) {
        // Pixels are addressed by whole numbers, so the offset point is cut down to one.
        const Color32 p =
            frame.GetPixel(static_cast<int>(at.x + offset.x), static_cast<int>(at.y + offset.y));
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y << ": " << int(p.r) << " " << int(p.g)
                                        << " " << int(p.b));
        // Grey means the three channels are nearly equal. A pixel of 120, 121, 119 has a spread of
        // 2 and passes, while 120, 150, 90 has 60 and fails.
        EXPECT_LE(std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}), 3);
        // Near-black and near-white have a small spread as well, so these two bounds keep them
        // from passing for a greyed button.
        EXPECT_GT(p.g, 40);
        EXPECT_LT(p.g, 235);
    }
}

TEST_F(DecorationRealGameTest, TheGreenhouseAndTheTreehouseHaveTheirOwnSlotAndWalk) {
    game.StartToHub();
    game.SkipMapPresentations();
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 80, false);
    struct Case {
        Nilo::Enums::WorldScene world;
        const char* slot;
        const char* start;
    } cases[] = {
        {Nilo::Enums::WorldScene::Greenhouse, "Greenhouse/greenhouse-planter", "Greenhouse/Waypoints/door"},
        {Nilo::Enums::WorldScene::Treehouse, "Treehouse/treehouse-lantern", "Treehouse/Waypoints/ladder"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // Goes straight to the place through the controller, so the test doesn't depend on where
        // its building stands on the map.
        Nilo::UIController::Instance()->GotoDecorationScene(c.world);
        ASSERT_TRUE(game.StepUntil([] { return UiDriver::Find("DecorationCanvas") != nullptr; }, 5));
        // Long enough for the place to settle and short enough that she can't have gone far. That
        // is why the next distance allows 1.5 units and not zero.
        game.StepSeconds(1.5);
        ASSERT_TRUE(UiDriver::Find(c.slot));
        GameObject* nilo = UiDriver::Find("Nilo");
        ASSERT_TRUE(nilo);
        // She starts at the place's start, and the camera is on her.
        const Vec3 start = UiDriver::Find(c.start)->transform.position();
        EXPECT_LT(Vec2::Distance(nilo->transform.position().xy(), start.xy()), 1.5f);
        // Moves the pointer past the slash to name the picture after the slot alone: in
        // Greenhouse/greenhouse-planter the slash is at index 10, so the name begins at 11,
        // greenhouse-planter.
        Shot(c.slot + std::string(c.slot).find('/') + 1);
        game.StepSeconds(12);
        // Measured from the place's starting point, so she must be away from it after twelve
        // seconds, not just have moved at some time.
        EXPECT_GT(Vec2::Distance(nilo->transform.position().xy(), start.xy()), 0.5f);
        // Back to the map, so the next place is entered from there and the wait for its canvas
        // can't be met by this one's.
        ASSERT_TRUE(Tap("DecorationCanvas/MapButton", 2));
        EXPECT_FALSE(UiDriver::Find("DecorationCanvas"));
    }
}

// Wherever the player drags the treehouse, its window stays clear of the buttons and the clover
// counter drawn over the place.
TEST_F(DecorationRealGameTest, TheTreehousesWindowStaysClearOfTheScreensButtonsAndCounter) {
    game.StartToHub();
    game.SkipMapPresentations();
    Nilo::UIController::Instance()->GotoDecorationScene(Nilo::Enums::WorldScene::Treehouse);
    ASSERT_TRUE(game.StepUntil([] { return UiDriver::Find("DecorationCanvas") != nullptr; }, 5));
    game.StepSeconds(1.5);
    auto* window = UiDriver::Find("Treehouse/Window");
    ASSERT_TRUE(window);
    // First the view as it opens, then a pull towards each of the four corners.
    const Vec2 drags[] = {{0, 0}, {500, -300}, {-500, -300}, {500, 300}, {-500, 300}};
    for (const Vec2 drag : drags) {
        SCOPED_TRACE(testing::Message() << drag.x << ", " << drag.y);
        // One drag moves 500 pixels across and 300 up or down. Three in a row carry the view
        // further than one can, and each direction begins where the last one ended.
        for (int k = 0; k < 3; ++k) game.Drag({640, 360}, Vec2{640, 360} + drag, 10);
        game.StepSeconds(1);
        const Rect world = window->GetComponent<SpriteRenderer>()->bounds();
        const Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        const Vec2 a = camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
        const Vec2 b = camera->WorldToScreenPoint({world.xMax(), world.yMax(), 0}).xy();
        // The vertical direction may flip between world and screen, so the corner is the smaller
        // value and the size is the absolute difference. Corners at heights 500 and 300 give a top
        // of 300 and a size of 200, never a negative one.
        const Rect onScreen{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y)};
        // A window dragged out of sight would overlap no button at all, and the checks below would
        // pass without proving anything.
        EXPECT_TRUE(onScreen.Overlaps(Rect{0, 0, 1280, 720})) << "the window is in view";
        Canvas::ForceUpdateCanvases();
        for (const char* over :
             {"DecorationCanvas/Clovers", "DecorationCanvas/MapButton", "DecorationCanvas/Decorate"}) {
            const auto* rect = RectTransform::Of(UiDriver::Find(over));
            ASSERT_TRUE(rect) << over;
            // Relies on the canvas rectangles being in the same screen pixels as the projected
            // window.
            EXPECT_FALSE(onScreen.Overlaps(rect->WorldRect())) << over;
        }
    }
}

TEST_F(DecorationRealGameTest, TheSwingPaidByAnAdIsOwnedAndOnDiskAtOnceWithTheCloversUntouched) {
    // Must be written before the game starts, so that the settings are there for it to read. The
    // stream is a temporary that closes at the end of the statement, so the text is on disk by
    // then.
    std::ofstream(game.DataFile("services.json"))
        << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
    game.StartToHub();
    game.SkipMapPresentations();
    App::m_PlayerProfile->_CloverTutorial = true;
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, 12, false);
    ASSERT_TRUE(EnterGarden());
    ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/garden-bench", 1.2));
    ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + kSwing + "/PriceParent/Buy"));
    // An ad takes time to load, so the test waits up to ten seconds for one before tapping.
    // Otherwise the tap could come too early.
    ASSERT_TRUE(game.StepUntil([] { return Services::Ads::AdManager::GetInstance().IsRewardReady(); }, 10));
    // Two seconds leave the ad still running, so the next check proves that starting it isn't
    // enough to own the swing.
    ASSERT_TRUE(Tap(std::string(kBanner) + "/BigBuy", 2));
    const auto& owned = App::m_PlayerProfile->_ItemsOwned;
    EXPECT_EQ(std::ranges::find(owned, std::string(kSwing)), owned.end());  // the ad is still on
    // Time for the ad to run to its end and for its reward to arrive.
    game.StepSeconds(6);
    EXPECT_NE(std::ranges::find(owned, std::string(kSwing)), owned.end());
    EXPECT_TRUE(Shown("Option3"));
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), 12);
    // On disk before anything else is saved.
    auto stored = testing_support::StoredProfile(game);
    // The game is still running here, unlike in the purchase test above, where the window was
    // closed first. The grant itself must therefore have saved the profile.
    ASSERT_TRUE(stored);
    const auto& ids = (*stored)["_ItemsOwned"];
    EXPECT_NE(std::find(ids.begin(), ids.end(), kSwing), ids.end());
    EXPECT_EQ((*stored)["_TotalDecorationsUnlocked"], 1);
    EXPECT_EQ((*stored)["_PlayerDecorationData"]["Garden"]["_Decorations"]["garden-bench"], kSwing);
}

TEST_F(DecorationRealGameTest, TheThirdDecorationAsksForARatingOnlyOnceTheCloverLessonIsDone) {
    struct Case {
        bool lessonDone;
        Nilo::Enums::WorldScene world;
        const char* set;
        const char* variation;
        int price, clovers;
        bool asked;
    } cases[] = {
        // Bought with exactly its price.
        {true, Nilo::Enums::WorldScene::Garden, "garden-flowerbed", kSunflowers, 15, 15, true},
        // The greenhouse, where the lesson is never given: still not had.
        {false, Nilo::Enums::WorldScene::Greenhouse, "greenhouse-planter", kGlazedPot, 25, 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        game.StartToHub();
        game.SkipMapPresentations();
        // Taken after the start and used only until the game quits at the end of the case, since
        // each case runs a game of its own.
        auto& profile = *App::m_PlayerProfile;
        profile._CloverTutorial = c.lessonDone;
        // Two already unlocked, so the purchase below is the third. It is set in each case,
        // whatever the case before it left stored.
        profile._TotalDecorationsUnlocked = 2;
        // Fills the songs up to two and never drops any: with none owned it adds two, and with
        // five it leaves all five.
        profile._SongsOwned.resize(std::max<std::size_t>(profile._SongsOwned.size(), 2), "a-song");
        EconomyFunctionsLocal::SetPlayerCurrency(Currency::CLOVER, c.clovers, false);
        Nilo::UIController::Instance()->GotoDecorationScene(c.world);
        ASSERT_TRUE(game.StepUntil([] { return UiDriver::Find("DecorationCanvas") != nullptr; }, 5));
        game.StepSeconds(1.5);
        ASSERT_TRUE(Tap("DecorationCanvas/Decorate", 1));
        ASSERT_TRUE(Tap(std::string(kBanner) + "/Sets/" + c.set, 1.2));
        ASSERT_TRUE(Tap(std::string(kBanner) + "/Items/" + c.variation + "/PriceParent/Buy"));
        ASSERT_TRUE(Tap(std::string(kBanner) + "/BigBuy", 1.5));
        // 15 less 15 leaves 0 in the garden, and 50 less 25 leaves 25 in the greenhouse. Both
        // purchases go through, so the lesson is what differs for the rating.
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), c.clovers - c.price);
        EXPECT_EQ(profile._TotalDecorationsUnlocked, 3);
        // The count is 3 in both cases, so the third decoration alone doesn't bring up the
        // question.
        EXPECT_EQ(game.SeesText("Enjoying Nilo?"), c.asked) << game.VisibleTextList();
        // Ends this game so that the next case can start its own from the beginning.
        game.Quit();
    }
}

}  // namespace
