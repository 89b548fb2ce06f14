/*
 * Covers two reward boxes: the lucky box, which fills up with won games, and the ordinary box, of
 * which one a day is free. Most tests run in the started game, where they change the profile
 * directly, refresh or tap a widget, and compare the profile, the texts on screen and the stored
 * record. The plain tests check the arithmetic, the random prize ranges and the fallback for
 * unusable content without starting the game. Because the widgets read the profile when they
 * become active, a test sets the profile first and activates the widget afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "platform/system/Json.h"
#include "platform/system/Random.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "rewards/GotItemGiftbox.h"
#include "rewards/LuckyBox.h"
#include "rewards/OrdinaryBox.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/TempDir.h"
#include "support/UiDriver.h"

namespace {

using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::LuckyBox;
using Nilo::LuckyBoxGiftUI;
using Nilo::OrdinaryBoxManager;
using Nilo::ReferenceHolder;
using Nilo::Enums::Currency;

// Common parent path of the hub widgets used below; tests append the name of the widget.
constexpr const char* kHud = "HubCanvas/Main/Safe";

class BoxesTest : public testing_support::RealGameTest {
protected:
    Nilo::PlayerProfile& Profile() { return *App::m_PlayerProfile; }
    std::string Read(const std::string& path) { return testing_support::UiDriver::ReadText(path); }
};

TEST(LuckyBoxCadence, FiveGamesForTheFirstFourBoxesThenTen) {
    // Pairs of boxes already opened and games needed for the next one. The step from 5 to 10 lies
    // between 3 and 4 opened.
    const std::vector<std::pair<int, int>> cases{{0, 5}, {3, 5}, {4, 10}, {9, 10}};
    for (const auto& [opened, cadence] : cases)
        EXPECT_EQ((Nilo::Structs::LuckyBox{0, opened}.Cadence()), cadence) << opened << " opened";
}

TEST(LuckyBoxProgress, AnAnimatedBarStartsOneGameBack) {
    struct Case {
        int count, cadence;
        float start;
    };
    // The start is the count less one, divided by the cadence: 3 of 5 starts at 2/5 = 0.4 and 7 of
    // 10 at 6/10 = 0.6. A count of 0 stays at 0 and does not go negative.
    const std::vector<Case> cases{{0, 5, 0}, {1, 5, 0}, {3, 5, 0.4f}, {5, 5, 0.8f}, {7, 10, 0.6f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(LuckyBoxGiftUI::StartValue(c.count, c.cadence), c.start);
}

TEST_F(BoxesTest, TheHubButtonCountsWinsAndOpensOnlyWhenFull) {
    game.StartToHub();
    const std::string button = std::string(kHud) + "/LuckyBox";
    Profile()._LuckyBox = {3, 0};
    // The count was written straight into the profile, so the button is switched off and on to
    // make it read the new value.
    game.ui().Find(button)->SetActive(false);
    game.ui().Find(button)->SetActive(true);
    EXPECT_EQ(Read(button + "/Count"), "<sprite=5> 3/5");
    auto* image = game.ui().Find(button)->GetComponent<engine::Image>();

    // Not ready: the popup says so, and nothing changes.
    ASSERT_TRUE(game.ui().Tap(button));
    game.StepSeconds(1.2);
    EXPECT_TRUE(game.SeesText("Win more games to fill the lucky box!")) << game.VisibleTextList();
    EXPECT_EQ(Profile()._LuckyBox, (Nilo::Structs::LuckyBox{3, 0}));
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(2);

    // Extra wins while full leave the count at the cadence; ready glows.
    Profile()._LuckyBox.IncreaseCount(4);
    // Three wins plus four would be seven, but a box that needs five games stops at 5.
    EXPECT_EQ(Profile()._LuckyBox.Count, 5);
    game.ui().Find(button)->SetActive(false);
    game.ui().Find(button)->SetActive(true);
    EXPECT_EQ(Read(button + "/Count"), "Open!") << game.VisibleTextList();
    // Checked before the next line reads the shader through the pointer.
    ASSERT_TRUE(image->materialOrNull());
    EXPECT_EQ(image->materialOrNull()->shader, "highlight");
    ASSERT_TRUE(game.ui().Tap(button)) << game.VisibleTextList();
    // Opening empties the count and adds one to the opened boxes. With one box opened the cadence
    // is still 5, hence "0/5" below.
    EXPECT_EQ(Profile()._LuckyBox, (Nilo::Structs::LuckyBox{0, 1, true}))
        << "pending until its prize is saved";
    EXPECT_EQ(Read(button + "/Count"), "<sprite=5> 0/5");
    EXPECT_EQ(image->materialOrNull()->shader, "");
}

TEST_F(BoxesTest, TheProgressBarSaysHowManyGamesAreLeftAndRunsTheCallbackOnce) {
    game.StartToHub();
    auto registry = ReferenceHolder::Instance();
    struct Case {
        int count;
        bool animate, hideWhenReady;
        float value;
        // An empty text for the next gift means that the line is not compared in that row.
        std::string number, next;
        bool giftShown, barShown;
    };
    // The row with 4 wins checks the singular "game". The last two rows differ only in the hide
    // setting: once the gift is ready the bar either disappears or stays visible beside it.
    const std::vector<Case> cases{
        {3, false, true, 0.6f, "3/5", "2 more games to the next gift", false, true},
        {4, false, true, 0.8f, "4/5", "1 more game to the next gift", false, true},
        {5, false, true, 1.f, "5/5", "", true, false},
        {5, false, false, 1.f, "5/5", "Your gift is ready!", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Profile()._LuckyBox = {c.count, 0};
        engine::GameObject* holder =
            engine::RectTransform::Create("Holder", registry->_MainCanvas->gameObject())->gameObject();
        // The holder stays inactive while the bar is built and its options are set. Activating it
        // earlier would make the bar show itself with the default options.
        holder->SetActive(false);
        LuckyBoxGiftUI* bar = LuckyBoxGiftUI::Build(holder);
        bar->_Animate = c.animate;
        bar->_HideGiftIfAvailable = c.hideWhenReady;
        holder->SetActive(true);
        EXPECT_FLOAT_EQ(bar->_Slider->value(), c.value);
        EXPECT_EQ(bar->_NumberText->text(), c.number);
        if (!c.next.empty()) EXPECT_EQ(bar->_NextGiftText->text(), c.next);
        EXPECT_EQ(bar->_GiftReady->gameObject()->activeSelf(), c.giftShown);
        // The slider's parent is what gets hidden, so the whole bar goes and not just its fill.
        EXPECT_EQ(bar->_Slider->gameObject()->parent()->activeSelf(), c.barShown);
        engine::Destroy(holder);
        // Gives the destroyed holder a step before the next row creates another one with the same
        // name.
        game.Step();
    }

    // Animated: from the count before the last win up to the count, then the gift button.
    Profile()._LuckyBox = {5, 0};
    engine::GameObject* holder =
        engine::RectTransform::Create("Holder", registry->_MainCanvas->gameObject())->gameObject();
    holder->SetActive(false);
    LuckyBoxGiftUI* bar = LuckyBoxGiftUI::Build(holder);
    bar->_Animate = true;
    bar->_Delay = 0.5f;
    holder->SetActive(true);
    // Five wins animate from four, so the bar begins at 4/5 = 0.8 and the gift stays hidden until
    // the fill is complete.
    EXPECT_FLOAT_EQ(bar->_Slider->value(), 0.8f);
    EXPECT_FALSE(bar->_GiftReady->gameObject()->activeSelf());
    // Long enough for the 0.5 second delay and the fill that follows it.
    game.StepSeconds(1.4);
    EXPECT_FLOAT_EQ(bar->_Slider->value(), 1.f);
    EXPECT_TRUE(bar->_GiftReady->gameObject()->activeSelf());

    int runs = 0;
    // The callback is static and refers to a local variable of this test. It must be cleared once
    // it has run, which is checked below, or it would outlive the counter.
    LuckyBoxGiftUI::callback = [&runs] { ++runs; };
    // The path is taken from the object itself because this holder is not part of the hub's fixed
    // layout.
    ASSERT_TRUE(game.ui().Tap(bar->_GiftReady->gameObject()->Path()));
    game.Step();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(LuckyBoxGiftUI::callback);
    EXPECT_EQ(Profile()._LuckyBox, (Nilo::Structs::LuckyBox{0, 1, true}))
        << "pending until its prize is saved";
    EXPECT_FALSE(bar->_GiftReady->gameObject()->activeSelf());
}

TEST_F(BoxesTest, EveryRoadUsesUpTheDaysFreeBox) {
    game.StartToHub();
    const std::string widget = std::string(kHud) + "/OrdinaryBox";
    EXPECT_TRUE(game.ui().Find(widget + "/Free")->activeSelf());
    EXPECT_FALSE(game.ui().Find(widget + "/Ad")->activeSelf());

    struct Road {
        const char* name;
        std::function<void()> open;
    };
    // Three ways to open the same box: a tap on the free button, the widget's own call, and the
    // manager called without the widget. They must leave the same traces in the profile.
    const std::vector<Road> roads{
        {"free button", [&] { ASSERT_TRUE(game.ui().Tap(widget + "/Free")); }},
        {"ad paid", [&] { game.ui().Find(widget)->GetComponent<Nilo::OrdinaryBox>()->Open(false); }},
        {"balloon twin", [] { OrdinaryBoxManager::Instance()->Open(false); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The road before this one used up the free box, so it is made available again to give
        // every road the same start.
        Profile()._OrdinaryBox.Available = true;
        const int opened = Profile()._OrdinaryBox.Opened;
        const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
        const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
        road.open();
        EXPECT_FALSE(Profile()._OrdinaryBox.Available);
        EXPECT_EQ(Profile()._OrdinaryBox.Opened, opened + 1);
        // The amounts are random, so the win is measured as the change in the balance and held
        // against the range.
        const int goldWon = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES) - gold;
        const int cloversWon = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER) - clovers;
        EXPECT_TRUE(goldWon >= 15 && goldWon <= 25) << goldWon;
        EXPECT_TRUE(cloversWon >= 10 && cloversWon <= 25) << cloversWon;
        // Saved with the used box at once.
        auto stored = testing_support::StoredProfile(game);
        ASSERT_TRUE(stored);
        // The fallback value is true, so a record without this key fails the check instead of
        // passing by accident. The -1 below does the same for the gold.
        EXPECT_FALSE(engine::Json::GetBool((*stored)["OrdinaryBox"], "Available", true));
        EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), gold + goldWon);
        // The wait is split in two so that the first opening can be pictured halfway through the
        // reveal and again at its end.
        game.StepSeconds(2.7);
        if (opened == 0)
            EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "giftbox_reveal.png"));
        game.StepSeconds(1.3);
        if (opened == 0)
            EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "giftbox_opened.png"));
        // The reveal has to be collected and given time to leave before the next road can tap the
        // hub again.
        ASSERT_TRUE(game.TapText("Collect")) << game.VisibleTextList();
        game.StepSeconds(4);
    }
    EXPECT_FALSE(game.ui().Find(widget + "/Free")->activeSelf());
    EXPECT_TRUE(game.ui().Find(widget + "/Ad")->activeSelf());
}

TEST(OrdinaryBoxPrize, BothEndsOfBothRangesAreReached) {
    testing_support::TempDir dir("boxes-content");
    std::set<int> gold, clovers;
    // A fixed seed makes the 2000 draws the same on every run, so reaching both ends of a range
    // does not depend on luck.
    engine::Random::InitState(7);
    for (int i = 0; i < 2000; ++i) {
        const auto prize = OrdinaryBoxManager::DrawPrize();
        ASSERT_EQ(prize.quantity.size(), 2u);
        gold.insert(prize.quantity[0]);
        clovers.insert(prize.quantity[1]);
    }
    EXPECT_EQ(*gold.begin(), 15);
    EXPECT_EQ(*gold.rbegin(), 25);
    // From 15 to 25 with both ends included there are 11 values, and all of them must turn up.
    EXPECT_EQ(gold.size(), 11u);
    EXPECT_EQ(*clovers.begin(), 10);
    EXPECT_EQ(*clovers.rbegin(), 25);
}

TEST(OrdinaryBoxContent, ABrokenFileFallsBackToTheBuiltInAmounts) {
    testing_support::TempDir dir("boxes-content");
    std::filesystem::create_directories(dir.path() / "content");
    // The minimum of 30 lies above the maximum of 2, so the gold range is unusable. Clovers are
    // not mentioned at all, and both currencies end up with the built-in amounts.
    std::ofstream(dir.path() / "content/boxes.json")
        << R"({"ordinary_box": {"gold_notes": {"min": 30, "max": 2}}})";
    engine::Assets::SetFolder(dir.path());
    const auto content = Nilo::OrdinaryBoxContent::Load();
    // The folder setting is global, so it is cleared right after loading and before the checks,
    // leaving nothing behind for other tests.
    engine::Assets::ClearFolder();
    EXPECT_EQ(content.goldMin, 15);
    EXPECT_EQ(content.goldMax, 25);
    EXPECT_EQ(content.cloverMin, 10);
    EXPECT_EQ(content.cloverMax, 25);
}

}  // namespace
