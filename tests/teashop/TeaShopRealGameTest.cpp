// The tea shop as a player reaches it: from the hub's game selector to a day, played with taps on
// the counter, won or lost, and the kitchen's upgrades kept on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "TeaShopTestSupport.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Files.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "teashop/CookingController.h"
#include "teashop/UpgradeItem.h"

namespace {

using namespace teashop_test;
using testing_support::RealGameTest;
using testing_support::StoredLevels;
using testing_support::StoredProfile;

constexpr const char* kCounter = "HubCanvas/TeaShop/Counter/";

class TeaShopRealGameTest : public RealGameTest {
protected:
    // Pictures for a person to look at, when asked for.
    void Picture(const char* name) {
        if (const char* dir = std::getenv("TAMBREL_TEASHOP_PICTURES"))
            game.host().RenderFrame().WritePng(std::filesystem::path(dir) / name);
    }
    bool TapContainer(const std::string& name) {
        const bool tapped = game.ui().Tap(kCounter + name);
        game.StepSeconds(0.4);
        return tapped;
    }
    bool TapCup() {
        const bool tapped = game.ui().Tap(std::string(kCounter) + "Trays/Cup");
        game.StepSeconds(0.5);
        return tapped;
    }
    bool WaitForCustomer() {
        return game.StepUntil([] { return WaitingCustomer() != nullptr; }, 30);
    }
    // From the hub, lessons had: the tea shop's first day played and won, up to its popup.
    void WinTheFirstDay() {
        game.StartToHub();
        SkipLessons();
        ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
        ASSERT_TRUE(StartDay(game));
        for (int customer = 0; customer < 2; ++customer) ASSERT_TRUE(StubServe(game, 0.5)) << customer;
        ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 30))
            << game.VisibleTextList();
    }
};

TEST_F(TeaShopRealGameTest, DayOneIsWonByServingBothFixedOrdersWithTapsAndNextOpensDayTwo) {
    game.StartToHub();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Day 1")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("2")) << "two customers on day 1";
    Picture("start.png");
    ASSERT_TRUE(StartDay(game));

    ASSERT_TRUE(WaitForCustomer());
    Picture("first_customer.png");
    // Nothing on the tray after a while: the first lesson points at the cups, the game waits.
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Tap the cups to put a cup on the tray!"); }, 10))
        << game.VisibleTextList();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Picture("lesson_cup.png");
    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Cups/Cutout")) << game.VisibleTextList();
    game.StepSeconds(0.5);
    EXPECT_FALSE(game.SeesText("Tap the cups to put a cup on the tray!"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Oolong into the lesson's cup, nothing else.
    ASSERT_TRUE(TapContainer("Tea_Oolong"));
    Picture("oolong_on_tray.png");
    ASSERT_TRUE(TapCup());
    game.StepSeconds(1.5);

    // The second customer comes once the first has gone: oolong with milk.
    ASSERT_TRUE(WaitForCustomer());
    ASSERT_TRUE(TapContainer("Cups"));
    ASSERT_TRUE(TapContainer("Milk"));
    ASSERT_TRUE(TapContainer("Tea_Oolong"));
    Picture("milk_tea_on_tray.png");
    ASSERT_TRUE(TapCup());

    ASSERT_TRUE(game.StepUntil([] { return Nilo::LevelController::Instance()->GetCompletedLevel(); }, 10));
    EXPECT_TRUE(game.SeesText("Day complete!")) << game.VisibleTextList();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 20)) << game.VisibleTextList();
    Picture("won.png");
    auto profile = StoredProfile(game);
    ASSERT_TRUE(profile.has_value());
    EXPECT_EQ((*profile)["_MainGameData"]["VodirivAdiro_Boba"]["Level"], 2) << "the won day is saved at once";

    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Day 2")) << game.VisibleTextList();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The lesson is remembered on disk at once.
    auto prefs = engine::Files::ReadAll(game.DataFile("persistent/prefs.json"));
    ASSERT_TRUE(prefs.has_value());
    EXPECT_NE(prefs->find("boba_cup"), std::string::npos);
}

TEST_F(TeaShopRealGameTest, EveryStationOnTheCounterIsWholeOnScreenAndClearOfTheOthers) {
    game.StartToHub();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    const auto* screen = engine::RectTransform::Of(testing_support::UiDriver::Find("HubCanvas/TeaShop"));
    ASSERT_NE(screen, nullptr);
    const engine::Rect bounds = screen->WorldRect();
    std::vector<std::pair<std::string, engine::Rect>> seen;
    for (const char* name :
         {"Tea_Matcha", "Tea_Thai", "Tea_Oolong", "Cups", "Milk", "IceBox", "ToppingBox_Apple",
          "ToppingBox_Lychee", "ToppingBox_Strawberry", "ToppingBox_Tapioca", "Taiyaki", "Waffle",
          "Mochi_Mizuyokan", "Mochi_Wagashi", "Mochi_Bunny", "Mochi_Sakura"}) {
        SCOPED_TRACE(name);
        const auto* rect =
            engine::RectTransform::Of(testing_support::UiDriver::Find(kCounter + std::string(name)));
        ASSERT_NE(rect, nullptr);
        const engine::Rect at = rect->WorldRect();
        EXPECT_GE(at.xMin(), bounds.xMin());
        EXPECT_LE(at.xMax(), bounds.xMax());
        EXPECT_GE(at.yMin(), bounds.yMin());
        EXPECT_LE(at.yMax(), bounds.yMax());
        for (const auto& [other, place] : seen) EXPECT_FALSE(at.Overlaps(place)) << "overlaps " << other;
        seen.emplace_back(name, at);
    }
}

TEST_F(TeaShopRealGameTest, TheGuestsAndTheirOrdersStandUnderTheBarsAtTheTop) {
    game.StartToHub();
    teashop_test::SkipLessons();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    ASSERT_TRUE(StartDay(game));
    ASSERT_TRUE(WaitForCustomer());
    game.StepSeconds(1);
    engine::Canvas::ForceUpdateCanvases();
    float barsBottom = 1e9f;
    for (const char* bar : {"HeartBar", "DayInfo", "ToCome"})
        barsBottom = std::min(
            barsBottom, engine::RectTransform::Of(testing_support::UiDriver::Find(
                                                      std::string(teashop_test::kScreen) + "/Hud/" + bar))
                            ->WorldRect()
                            .yMin());
    int seen = 0;
    for (auto* customer : Nilo::CustomerManager::Instance()->GetAllCustomerObjects()) {
        if (!customer->gameObject()->activeInHierarchy()) continue;
        ++seen;
        for (const char* part : {"Body", "Bubble"}) {
            SCOPED_TRACE(part);
            const auto* rect = engine::RectTransform::Of(customer->gameObject()->Find(part));
            ASSERT_NE(rect, nullptr);
            EXPECT_LE(rect->WorldRect().yMax(), barsBottom);
        }
    }
    EXPECT_GT(seen, 0);
}

TEST_F(TeaShopRealGameTest, TheStartPanelKeepsItsTextsInPlaceInEveryLanguage) {
    game.StartToHub();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    testing_support::InEachLanguage(game, 0.5, [&] {
        const auto spilling = game.SpillingTexts(std::string(teashop_test::kScreen) + "/StartPanel");
        EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
    });
}

// Equipment not unlocked yet stands on the counter in greys; what the player has is in colour.
TEST_F(TeaShopRealGameTest, LockedEquipmentIsDrawnInGreysAndUnlockedInColour) {
    game.StartToHub();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    Picture("locked_equipment.png");
    const engine::Bitmap frame = game.host().RenderFrame();
    auto pixel = [&](const std::string& name, engine::Vec2 offset) {
        const engine::Vec2 p = game.ui().ScreenPoint(kCounter + name) + offset;
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    auto colourfulness = [](engine::Color32 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    // Points on the teapots' bellies, below the lock and above its label.
    for (const engine::Vec2 offset : {engine::Vec2{0, -21}, engine::Vec2{10, -28}, engine::Vec2{-8, -24}}) {
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y);
        EXPECT_GT(colourfulness(pixel("Tea_Oolong", offset)), 30) << "the day's tea is in colour";
        EXPECT_LE(colourfulness(pixel("Tea_Thai", offset)), 3) << "a tea for a later day is grey";
        EXPECT_LE(colourfulness(pixel("Tea_Matcha", offset)), 3);
    }
    // A locked food box greys the food it holds too.
    for (const char* piece : {"Taiyaki/Pieces/Piece0", "Mochi_Sakura/Pieces/Piece1"})
        EXPECT_LE(colourfulness(pixel(piece, {0, 0})), 3) << piece;
}

TEST_F(TeaShopRealGameTest, ACupsLevelBoughtBeforeALostDayIsOnDiskAfterARestart) {
    game.StartToHub();
    // A new player's profile is made before the remote settings arrive, so its starting balance
    // cannot come from them on the first run: the notes are given here.
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Nilo::Enums::Currency::GOLD_NOTES, 500, true);
    const int before = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES);
    ASSERT_EQ(before, 500);
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Day 1"));

    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Cups/Upgrade"));
    game.StepSeconds(0.5);
    EXPECT_TRUE(game.SeesText("Paper Cup")) << game.VisibleTextList();
    Picture("upgrade_window.png");
    ASSERT_TRUE(game.TapText("150")) << game.VisibleTextList();
    game.StepSeconds(0.3);
    EXPECT_TRUE(game.SeesText("Glass Cup")) << game.VisibleTextList();
    EXPECT_EQ(Nilo::CookingController::GetContainerUpgrade(Nilo::ContainerType::Cups), 1);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/TeaShop/WindowLayer/UpgradeWindow/Frame/Close"));
    game.StepSeconds(0.3);

    ASSERT_TRUE(StartDay(game));
    // The first lesson is followed, then nobody is served: both customers run out of patience.
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Tap the cups to put a cup on the tray!"); }, 10));
    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Cups/Cutout"));
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Not enough hearts"); }, 200))
        << game.VisibleTextList();
    Picture("lost.png");
    ASSERT_TRUE(game.TapText("Quit"));
    game.StepSeconds(1.5);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(Nilo::LevelController::Instance(), nullptr);
    game.CloseWindow();

    game.StartToHub();
    auto levels = StoredLevels(game);
    ASSERT_TRUE(levels.has_value());
    EXPECT_EQ((*levels)["VodirivAdiro_Boba"]["ContainerUpgrades"]["Cups"], 1);
    EXPECT_EQ((*levels)["VodirivAdiro_Boba"]["ContainerUpgrades"].size(), 18u);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES), before - 150);
    EXPECT_EQ(Nilo::CookingController::GetContainerUpgrade(Nilo::ContainerType::Cups), 1);
}

// The teapot's upgrade button opens the kitchen window at the teapot's row, below the first three
// of the drinks: the list scrolls there, and the row's price can be tapped.
TEST_F(TeaShopRealGameTest, TheTeapotsUpgradeButtonShowsItsRowAndTheListScrolls) {
    game.StartToHub();
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Nilo::Enums::Currency::GOLD_NOTES, 1000, true);
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Tea_Oolong/Upgrade"));
    game.StepSeconds(0.5);
    Picture("upgrade_window_teapot.png");
    game.Shot("teashop_upgrade_window_teapot");
    EXPECT_TRUE(game.SeesText("Oolong Pot")) << game.VisibleTextList();
    const auto* list =
        testing_support::UiDriver::Find("HubCanvas/TeaShop/WindowLayer/UpgradeWindow/Frame/List");
    ASSERT_TRUE(list);
    const engine::Rect view = engine::RectTransform::Of(list)->WorldRect();
    ASSERT_TRUE(game.FindText("Oolong Pot"));
    const engine::Vec2 title = *game.FindText("Oolong Pot");
    EXPECT_TRUE(testing_support::Inside(engine::Rect{title.x - 1, title.y - 1, 2, 2}, view));
    // Its stats and their line stand on the row's plate.
    for (const auto* row :
         testing_support::UiDriver::Find("HubCanvas/TeaShop/WindowLayer/UpgradeWindow/Frame/List")
             ->GetComponentsInChildren<Nilo::UpgradeItem>()) {
        const engine::Rect plate = engine::RectTransform::Of(row->gameObject())->WorldRect();
        for (const auto* text : row->gameObject()->GetComponentsInChildren<engine::Text>())
            EXPECT_TRUE(
                testing_support::Inside(engine::RectTransform::Of(text->gameObject())->WorldRect(), plate))
                << row->gameObject()->name << " " << text->text();
    }
    // The window's own title sits on its ribbon, and only the drinks tab is lit.
    const auto* frame = testing_support::UiDriver::Find("HubCanvas/TeaShop/WindowLayer/UpgradeWindow/Frame");
    EXPECT_LE(std::abs(*testing_support::TitleOffRibbon(*frame)), 15);
    EXPECT_GT(frame->Find("Tabs/Tab0")->GetComponent<engine::Image>()->color().a, 0.5f);
    EXPECT_LT(frame->Find("Tabs/Tab1")->GetComponent<engine::Image>()->color().a, 0.01f);
    // A drag moves the list back to its top, where the cups are.
    const engine::Vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
    game.Drag(middle, middle - engine::Vec2{0, 300});
    game.StepSeconds(1);
    ASSERT_TRUE(game.FindText("Paper Cup"));
    const engine::Vec2 cups = *game.FindText("Paper Cup");
    EXPECT_TRUE(testing_support::Inside(engine::Rect{cups.x - 1, cups.y - 1, 2, 2}, view)) << cups.y;
}

// The day that unlocks the ice bucket announces it before the day starts, both when the tea shop
// is opened on that day and when the day comes after a won one; once announced, never again.
TEST_F(TeaShopRealGameTest, TheDayThatUnlocksTheIceBucketAnnouncesIt) {
    game.StartToHub();
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::VodirivAdiro_Boba, 2);
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Day 2")) << game.VisibleTextList();
    game.StepSeconds(0.5);
    game.Shot("teashop_day2_unlock");
    EXPECT_TRUE(game.SeesText("New item unlocked!")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Ice Bucket")) << game.VisibleTextList();
}

TEST_F(TeaShopRealGameTest, TheDayAfterAWonDayAnnouncesItsNewItem) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstDay());
    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Day 2")) << game.VisibleTextList();
    game.Shot("teashop_day2_after_win");
    EXPECT_TRUE(game.SeesText("New item unlocked!")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Ice Bucket")) << game.VisibleTextList();
}

// Short of gold for an upgrade, the player takes the not-enough popup's way to the games: the tea
// shop and its kitchen window are left for the hub map.
TEST_F(TeaShopRealGameTest, PlayToEarnMoreFromTheKitchenLeavesTheTeaShopForTheMap) {
    game.StartToHub();
    game.SkipMapPresentations();
    ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
    ASSERT_LT(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::GOLD_NOTES), 150);
    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Cups/Upgrade"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.TapText("150")) << game.VisibleTextList();
    game.StepSeconds(0.6);
    ASSERT_TRUE(game.SeesText("Not enough gold notes")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play to earn more"));
    game.StepSeconds(2);
    game.Shot("teashop_play_to_earn_more");
    EXPECT_EQ(Nilo::LevelController::Instance(), nullptr);
    EXPECT_FALSE(game.SeesText("Kitchen")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Tea Shop")) << game.VisibleTextList();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The won day's popup's close button goes back to the game selector, and the tea-shop day ends.
TEST_F(TeaShopRealGameTest, TheWonDaysCloseButtonEndsTheDayAtTheGameSelector) {
    ASSERT_NO_FATAL_FAILURE(WinTheFirstDay());
    ASSERT_TRUE(Nilo::ReferenceHolder::Instance()->_LevelCompletePopupObj);
    auto* back = testing_support::UiDriver::Find("HubCanvas/TeaShop/LevelCompletePopup/Frame/Back");
    ASSERT_TRUE(back && back->activeInHierarchy());
    game.Tap(engine::RectTransform::Of(back)->WorldCenter());
    game.StepSeconds(1.5);
    game.Shot("teashop_won_day_closed");
    EXPECT_EQ(Nilo::LevelController::Instance(), nullptr);
    EXPECT_FALSE(game.SeesText("Day 2")) << game.VisibleTextList();
    EXPECT_TRUE(testing_support::UiDriver::Find("HubCanvas/Screens/GameSelector")->activeInHierarchy());
    EXPECT_TRUE(game.SeesText("Kitchen Games")) << game.VisibleTextList();
}

}  // namespace
