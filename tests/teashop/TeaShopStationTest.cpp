// The tea-shop station worked by taps on the manual clock: the tray and the cup, the pots, boxes
// and waffle iron, the lessons and the customer book.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TeaShopTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/PlayerPrefs.h"
#include "support/RealGame.h"
#include "teashop/BinDroppable.h"
#include "teashop/CookingMachine.h"
#include "teashop/CookingTutorial.h"
#include "teashop/Cup.h"
#include "teashop/CustomerDetails.h"
#include "teashop/FoodCounter.h"
#include "teashop/OrderCup.h"
#include "teashop/TeaCounter.h"
#include "teashop/TrayDroppable.h"
#include "teashop/UIDragger.h"

namespace {

using namespace teashop_test;
using namespace Nilo;
using testing_support::RealGameTest;
using C = ContainerType;
constexpr Enums::MainGames kGame = Enums::MainGames::VodirivAdiro_Boba;
// The trailing slash lets a container's enum name be appended straight onto this path.
constexpr const char* kCounter = "HubCanvas/TeaShop/Counter/";

// Drives the real game through the tea shop's own UI, on a clock that moves only when a test steps
// it. PlayDay has to come first, since the station helpers look their objects up under the counter
// of a shop that is already open.
class TeaShopStationTest : public RealGameTest {
protected:
    LevelController& Day() { return *LevelController::Instance(); }
    // Day `day` started, its lessons seen unless asked otherwise.
    void PlayDay(int day, bool lessons = false) {
        // The order matters: the lessons are marked as seen and the level is set before the shop
        // opens and the day starts. ASSERT_TRUE needs a function that returns void, and a failure
        // there leaves this helper alone, not the test that called it.
        game.StartToHub();
        if (!lessons) SkipLessons();
        GameLevelController::SetLevel(kGame, day);
        ASSERT_TRUE(OpenTeaShop(game)) << game.VisibleTextList();
        ASSERT_TRUE(StartDay(game)) << game.VisibleTextList();
    }
    // The scene objects carry the same names as the ContainerType values, so renaming one side
    // without the other makes this lookup find nothing.
    static engine::GameObject* Container(C type) {
        return testing_support::UiDriver::Find(std::string(kCounter) + engine::EnumNames<C>::ToName(type));
    }
    // Gives null both when the container is not in the scene and when it lacks the component, so a
    // test asserts the result once before using it.
    template <class T>
    static T* On(C type) {
        auto* go = Container(type);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The result says only whether the UI tap landed, not whether the tray or the cup took
    // anything. The clock is stepped either way; the default 0.4 seconds also keeps two taps in a
    // row from following each other at once.
    bool Tap(C type, double after = 0.4) {
        const bool tapped = game.ui().Tap(std::string(kCounter) + engine::EnumNames<C>::ToName(type));
        game.StepSeconds(after);
        return tapped;
    }
    // Looked up afresh on each call, because the cup on the tray changes during a test and is null
    // once it is binned or served.
    static Cup* TrayCup() {
        auto tray = TrayDroppable::Instance();
        return tray ? tray->currentObject.get() : nullptr;
    }
    // The pause has no default here because the gap between two taps on the cup decides what they
    // mean: 0.25 seconds apart bins the cup, 0.35 seconds apart counts as two tries to serve it.
    bool TapCup(double after) {
        const bool tapped = game.ui().Tap(std::string(kCounter) + "Trays/Cup");
        game.StepSeconds(after);
        return tapped;
    }
    // Pictures for a person to look at, when asked for.
    void Keep(const char* name) {
        // With the variable unset nothing is rendered or written, so an ordinary run leaves no
        // files behind.
        if (const char* dir = std::getenv("TAMBREL_KEEP_PICTURES"))
            game.host().RenderFrame().WritePng(std::string(dir) + "/" + name);
    }
    // Names the sprite that the cup's liquid shows now, which lets a test compare pictures by
    // name. A missing cup, liquid or sprite yields an empty name instead of a null dereference.
    static std::string LiquidPicture() {
        Cup* cup = TrayCup();
        if (!cup || !cup->_Liquid || !cup->_Liquid->sprite()) return "";
        return cup->_Liquid->sprite()->name;
    }
};

// Asks the tray the same question about each container in three states: empty, holding a bare cup,
// and holding a cup that already has milk, tea, ice and toppings. The taps in between bring the
// cup from one state to the next, so their order is part of the test.
TEST_F(TeaShopStationTest, WhatTheTrayTakesByWhatItHolds) {
    PlayDay(30);
    auto tray = TrayDroppable::Instance();
    ASSERT_NE(tray, nullptr);
    struct Case {
        C type;
        bool empty, cupWithout, cupWith;  // accepted on an empty tray, a cup without it, a cup with it
    };
    // Milk, ice and tea go in once and are then refused, while the toppings, mochi and waffle stay
    // acceptable on a filled cup. A new container type needs a row here to be covered.
    const Case cases[] = {
        {C::Cups, true, false, false},
        {C::Milk, false, true, false},
        {C::IceBox, false, true, false},
        {C::Tea_Oolong, false, true, false},
        {C::Tea_Thai, false, true, false},
        {C::Tea_Matcha, false, true, false},
        {C::ToppingBox_Apple, false, true, true},
        {C::Mochi_Sakura, false, true, true},
        {C::Waffle, false, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tray->Accepts(c.type), c.empty) << engine::EnumNames<C>::ToName(c.type);
    // Pressed on an empty tray, an ingredient is refused and leaves nothing behind.
    for (C type : {C::Milk, C::IceBox, C::Tea_Oolong, C::ToppingBox_Apple}) {
        // Press is called directly because it returns whether the drag was accepted, which a UI
        // tap does not tell.
        EXPECT_FALSE(On<UIDragger>(type)->Press()) << engine::EnumNames<C>::ToName(type);
        EXPECT_EQ(TrayCup(), nullptr);
    }
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_NE(TrayCup(), nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(tray->Accepts(c.type), c.cupWithout) << engine::EnumNames<C>::ToName(c.type);
    EXPECT_FALSE(On<UIDragger>(C::Cups)->Press()) << "a second cup";
    // Milk first, then tea: the milk tea picture.
    ASSERT_TRUE(Tap(C::Milk));
    // Milk alone shows the cup's milk picture; the tea poured next must replace it with the mixed
    // one, not with a plain tea picture.
    EXPECT_EQ(LiquidPicture(), TrayCup()->milkSprite);
    // A full second is stepped so that the pour has ended before the picture is read.
    ASSERT_TRUE(Tap(C::Tea_Oolong, 1));
    EXPECT_EQ(LiquidPicture(), TrayCup()->milkTeaSprites[1]);
    // Three portions make the ice full, and from then on the tray has to refuse the ice box, as
    // the last column of the table expects.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Tap(C::IceBox));
    EXPECT_TRUE(TrayCup()->HasFullIce());
    // Six taps all land, yet the count stops at five: the limit is kept in the cup, and the tray
    // goes on accepting toppings.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(Tap(C::ToppingBox_Apple));
    EXPECT_EQ(TrayCup()->topping, 5) << "the sixth topping is taken by the tray, not by the cup";
    // The Cups row is left out because a second cup was already tried above. The cup holds oolong
    // by now, but the Thai and matcha rows must be refused as well: one tea of any kind closes the
    // cup to the others.
    for (const Case& c : cases)
        if (c.type != C::Cups) {
            EXPECT_EQ(tray->Accepts(c.type), c.cupWith) << engine::EnumNames<C>::ToName(c.type);
        }
    EXPECT_FALSE(On<UIDragger>(C::Tea_Thai)->Press()) << "tea on a cup with tea";
    // The refused press must not have swapped the tea that was already in the cup.
    EXPECT_EQ(TrayCup()->GetTeaOrder().Tea, TeaType::Oolong);
}

// Looks at the jug twice, half a second into the pour and again once two seconds have passed since
// the tap, to see that it leaves its container and returns to the same place.
TEST_F(TeaShopStationTest, TheMilkJugPoursOverTheCupAndComesBack) {
    PlayDay(1);
    ASSERT_TRUE(Tap(C::Cups));
    engine::GameObject* milk = Container(C::Milk);
    engine::GameObject* jug = milk->Find("Jug");
    ASSERT_NE(jug, nullptr);
    // An anchored position is relative to the parent, so this one can be compared only after the
    // jug is back under the milk container.
    const engine::Vec2 home = engine::RectTransform::Of(jug)->anchoredPosition();
    ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Milk"));
    game.StepSeconds(0.5);
    Keep("teashop-milk-pour.png");
    EXPECT_NE(jug->parent(), milk) << "over the cup";
    EXPECT_GT(jug->transform.eulerZ(), 10) << "tipped";
    // The cup already counts as having milk while the jug is still tipped, so the state changes
    // before the animation ends.
    EXPECT_TRUE(TrayCup()->HasMilk());
    // A second press in mid-pour must be refused, or the jug would start a new trip from a place
    // that is not its home.
    EXPECT_FALSE(On<UIDragger>(C::Milk)->Press()) << "busy while it pours";
    game.StepSeconds(1.5);
    EXPECT_EQ(jug->parent(), milk);
    const engine::Vec2 back = engine::RectTransform::Of(jug)->anchoredPosition();
    // Half a unit of tolerance allows for rounding at the end of the move back.
    EXPECT_NEAR(back.x, home.x, 0.5f);
    EXPECT_NEAR(back.y, home.y, 0.5f);
    EXPECT_FALSE(On<UIDragger>(C::Milk)->Press()) << "the cup has milk";
    // The refusal must come before the jug is moved: a press that fails leaves it where it was.
    EXPECT_EQ(jug->parent(), milk);
}

// Uses one kind of tap in two rhythms. The first half ends with the cup in the bin and one unit of
// waste; the second ends with the cup still on the tray, the waste unchanged and a hint on screen.
TEST_F(TeaShopStationTest, TwoQuickTapsBinTheCupAndTwoSlowOnesAreTwoTries) {
    PlayDay(1);
    ASSERT_TRUE(game.StepUntil([] { return WaitingCustomer() != nullptr; }, 30));
    // A cup of nothing matches nobody.
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(TapCup(0.25));
    ASSERT_TRUE(TapCup(0));
    // The two seconds let the throw into the bin finish before the tray and the waste count are
    // read.
    game.StepSeconds(2);
    EXPECT_EQ(TrayCup(), nullptr) << "binned";
    EXPECT_EQ(Day().waste, 1);
    // Slow taps: two tries; the second failed one offers the ingredient hint.
    engine::PlayerPrefs::DeleteKey("boba_ingredient");
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(TapCup(0.35));
    // One failed try is not enough to bring up the hint.
    EXPECT_FALSE(Day().InTutorial());
    ASSERT_TRUE(TapCup(0.1));
    EXPECT_NE(TrayCup(), nullptr);
    // The count is still the one from the first half, which shows that slow taps throw nothing
    // away.
    EXPECT_EQ(Day().waste, 1);
    EXPECT_TRUE(Day().InTutorial());
    EXPECT_TRUE(game.SeesText("Did you add any Oolong Tea?")) << game.VisibleTextList();
}

// Sets an empty cup against an order that needs tea and milk, so two ingredients are missing and
// two hints are due. Each request shows the next one, and a third request shows none.
TEST_F(TeaShopStationTest, TheIngredientHintsComeOneAtATimeAndOnlyOnce) {
    PlayDay(1);
    // The second fixed order of day 1 is oolong with milk.
    ASSERT_TRUE(StubServe(game, 1));
    ASSERT_TRUE(game.StepUntil(
        [] {
            auto* c = WaitingCustomer();
            // Both conditions are needed: somebody must be waiting, and the manager must have
            // reached its second customer, whose order is the one with milk.
            return c && CustomerManager::Instance()->GetCustomerID() == 2;
        },
        30));
    ASSERT_TRUE(Tap(C::Cups));
    for (const char* question : {"Did you add any Oolong Tea?", "Did you add any Milk?"}) {
        Day().DoTutorial(2);
        ASSERT_TRUE(Day().InTutorial()) << question;
        EXPECT_TRUE(game.SeesText(question)) << game.VisibleTextList();
        // Another lesson asked for meanwhile is refused.
        engine::PlayerPrefs::DeleteKey("boba_bin");
        Day().DoTutorial(1);
        EXPECT_TRUE(game.SeesText(question));
        // The dimmed backdrop completes it.
        ASSERT_TRUE(game.ui().Tap("HubCanvas/TeaShop/Overlay")) << game.VisibleTextList();
        game.StepSeconds(0.2);
        EXPECT_FALSE(Day().InTutorial());
        // The time scale must be back at 1 once the lesson closes, otherwise the rest of the day
        // would run at the wrong speed.
        EXPECT_EQ(engine::Time::timeScale(), 1);
    }
    Day().DoTutorial(2);
    EXPECT_FALSE(Day().InTutorial()) << "both hints seen";
}

// DoneTutorial answers whether a lesson can be passed over now, and that is true in more cases
// than having been seen. The test goes through those cases for a cup, a cooking machine and the
// ingredient hint.
TEST_F(TeaShopStationTest, WhenALessonIsNeeded) {
    PlayDay(30, true);
    // Each lesson but the cup's is marked as seen, so no other one can get in the way of the taps
    // below.
    for (const auto& lesson : KitchenContent::Lessons())
        if (lesson.id != "cup") engine::PlayerPrefs::SetInt("boba_" + lesson.id, 1);
    auto* cups = On<CookingTutorial>(C::Cups);
    ASSERT_NE(cups, nullptr);
    EXPECT_FALSE(cups->DoneTutorial()) << "an empty tray";
    ASSERT_TRUE(Tap(C::Cups));
    // No mark has been stored for this lesson yet; the cup on the tray is reason enough to pass
    // over it.
    EXPECT_TRUE(cups->DoneTutorial()) << "a cup already on the tray";
    engine::PlayerPrefs::SetInt("boba_cup", 1);
    EXPECT_TRUE(cups->DoneTutorial());
    // A lesson on the iron is offered while it is idle or done, not while it cooks.
    auto* ironGo = Container(C::Waffle);
    // The lesson is added by the test under an id of its own with no stored mark, so its answer
    // depends on the iron's state alone.
    auto* ironLesson = ironGo->AddComponent<CookingTutorial>();
    ironLesson->id = "iron_test";
    EXPECT_FALSE(ironLesson->DoneTutorial());
    ASSERT_TRUE(Tap(C::Waffle));
    EXPECT_EQ(On<CookingMachine>(C::Waffle)->GetCurrentState(), CookingMachine::MachineState::Cooking);
    EXPECT_TRUE(ironLesson->DoneTutorial());
    // The ingredient hint with no order to compare with is skipped.
    auto* ingredient = testing_support::UiDriver::Find(std::string(kCounter) + "Trays")
                           ->GetComponent<CookingTutorialIngredient>();
    ASSERT_NE(ingredient, nullptr);
    // The hint compares the cup with an order, so the customers are sent off, given five seconds
    // to go, and the active list is then emptied by hand in case anyone is still on it.
    for (auto* c : CustomerManager::Instance()->GetAllCustomerObjects())
        CustomerManager::Instance()->MakeCustomerLeave(*c);
    game.StepSeconds(5);
    CustomerManager::Instance()->activeCustomers.clear();
    EXPECT_TRUE(ingredient->DoneTutorial());
}

// Pours until the pot is empty, with a new cup for each serving, and then checks that the next tap
// refills the pot instead of pouring.
TEST_F(TeaShopStationTest, ATeaPotPoursItsServingsThenFillsAgain) {
    PlayDay(1);
    auto* pot = On<TeaCounter>(C::Tea_Oolong);
    ASSERT_NE(pot, nullptr);
    ASSERT_EQ(pot->maxTea, 4);
    auto* liquid = pot->teaLiquid.get();
    ASSERT_NE(liquid, nullptr);
    // The heights of the liquid are indexed by servings left, so a pot of four needs five entries,
    // from 0 for empty to 4 for full.
    const auto& scales = liquid->gameObject()->GetComponent<TeaLiquid>()->teaScales;
    for (int pour = 1; pour <= 4; ++pour) {
        ASSERT_TRUE(Tap(C::Cups));
        // Tapped without the helper, whose pause of 0.4 seconds would miss the reading at 0.3
        // seconds.
        ASSERT_TRUE(game.ui().Tap(std::string(kCounter) + "Tea_Oolong"));
        game.StepSeconds(0.3);
        // The level has not dropped yet at this point. On the first pour it is still scales[4]
        // here and scales[3] after the next step; on the fourth it goes from scales[1] to
        // scales[0].
        EXPECT_FLOAT_EQ(liquid->sizeDelta().y, scales[static_cast<std::size_t>(5 - pour)])
            << "half a second later";
        game.StepSeconds(0.6);
        EXPECT_FLOAT_EQ(liquid->sizeDelta().y, scales[static_cast<std::size_t>(4 - pour)]);
        EXPECT_EQ(pot->teaRemaining, 4 - pour);
        // A cup takes tea only once, so it is binned and the bin move is given time to end before
        // the next cup is set down.
        TrayCup()->MoveToBin();
        game.StepSeconds(1.5);
    }
    EXPECT_TRUE(pot->_Reload->activeSelf());
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(Tap(C::Tea_Oolong));
    EXPECT_EQ(pot->currentState, TeaCounter::MachineState::Cooking);
    EXPECT_FALSE(TrayCup()->HasTea()) << "the fifth tap fills the pot";
    ASSERT_TRUE(Tap(C::Tea_Oolong));
    EXPECT_FALSE(TrayCup()->HasTea()) << "nothing while it fills";
    // The two taps above have already used 0.8 seconds of the filling, so stepping the whole
    // cooking time takes the clock past its end.
    game.StepSeconds(pot->cookingTime);
    EXPECT_EQ(pot->currentState, TeaCounter::MachineState::Idle);
    EXPECT_EQ(pot->teaRemaining, 4);
    ASSERT_TRUE(Tap(C::Tea_Oolong));
    EXPECT_TRUE(TrayCup()->HasTea());
}

TEST_F(TeaShopStationTest, AFoodBoxKeepsItsPiecesForNobodyAndHoldsThreeAfterARefill) {
    PlayDay(30);
    auto* box = On<FoodCounter>(C::Mochi_Sakura);
    ASSERT_NE(box, nullptr);

    // With every customer sent away, no order can claim a piece from the box.
    for (auto* c : CustomerManager::Instance()->GetAllCustomerObjects())
        CustomerManager::Instance()->MakeCustomerLeave(*c);
    // Nobody comes, and the day does not end meanwhile.
    Day().go = false;
    ASSERT_TRUE(Tap(C::Mochi_Sakura));
    EXPECT_EQ(box->foodItems, 3) << "nobody waits for it";
    // Emptied by hand because nobody is there to take the pieces; a tap on an empty box starts the
    // refill.
    box->foodItems = 0;
    ASSERT_TRUE(Tap(C::Mochi_Sakura));
    EXPECT_EQ(box->currentState, FoodCounter::MachineState::Cooking);
    game.StepSeconds(box->cookingTime + 1);
    EXPECT_EQ(box->foodItems, 3);
    // The count and the pictures are separate, so each piece must also be visible again.
    for (auto& piece : box->_Foods) EXPECT_TRUE(piece->activeSelf());
}

// Follows one waffle that is taken out in time and one that is left to burn, then throws the
// burned one away. The steps are computed from the machine's own data, so a change of the cooking
// times does not break the test.
TEST_F(TeaShopStationTest, TheWaffleIronsTimeline) {
    PlayDay(30);
    auto* iron = On<CookingMachine>(C::Waffle);
    ASSERT_NE(iron, nullptr);
    using S = CookingMachine::MachineState;
    const float cook = iron->_Data->CookingTime[0], safe = iron->_Data->SafeTime[0],
                burn = iron->_Data->BurnTime[0];
    ASSERT_TRUE(Tap(C::Waffle, 0.1));
    EXPECT_EQ(iron->GetCurrentState(), S::Cooking);
    ASSERT_TRUE(Tap(C::Waffle, 0.1));
    EXPECT_EQ(iron->GetCurrentState(), S::Cooking) << "a tap while it cooks does nothing";
    // The two halves add up to the cooking time on top of the 0.2 seconds from the taps, which
    // puts the next check just after the waffle is done.
    game.StepSeconds(cook / 2);
    Keep("teashop-waffle-cooking.png");
    game.StepSeconds(cook / 2);
    EXPECT_EQ(iron->GetCurrentState(), S::Done);
    // Taken out in time: kept and ready to serve.
    ASSERT_TRUE(Tap(C::Waffle, 0.1));
    // The iron is idle again while the waffle stays in currentWaffle, so an idle iron is not the
    // same as an empty one.
    EXPECT_EQ(iron->GetCurrentState(), S::Idle);
    ASSERT_TRUE(iron->currentWaffle);
    auto* kept = iron->currentWaffle->GetComponent<Waffle>();
    EXPECT_TRUE(kept->collectable);
    EXPECT_EQ(kept->CurrentState, Waffle::WaffleState::Cooked);
    // Longer than the safe and burning times together, so a burn timer that was still running
    // would have fired by now.
    game.StepSeconds(safe + burn + 5);
    EXPECT_EQ(kept->CurrentState, Waffle::WaffleState::Cooked) << "a collected waffle does not burn";

    // Left in: burned after cooking, safe and burning time.
    engine::Destroy(kept->gameObject());
    iron->currentWaffle.Reset();
    game.StepSeconds(0.1);
    ASSERT_TRUE(Tap(C::Waffle, 0.1));
    // With the 0.1 seconds from the tap this stops 0.9 seconds short of burning; the next step of
    // 1.5 seconds ends 0.6 seconds past it.
    game.StepSeconds(cook + safe + burn - 1);
    EXPECT_NE(iron->currentWaffle->GetComponent<Waffle>()->CurrentState, Waffle::WaffleState::Burned);
    game.StepSeconds(1.5);
    ASSERT_TRUE(iron->currentWaffle);
    EXPECT_EQ(iron->currentWaffle->GetComponent<Waffle>()->CurrentState, Waffle::WaffleState::Burned);
    Keep("teashop-burned-waffle.png");
    EXPECT_EQ(iron->GetCurrentState(), S::Idle);
    // One tap throws it away; a second tap during the throw starts a new waffle, not a second throw.
    const int waste = Day().waste;
    ASSERT_TRUE(Tap(C::Waffle, 0.05));
    // The reference is dropped as soon as the throw begins, not when it ends, and that leaves the
    // iron free for the second tap.
    EXPECT_FALSE(iron->currentWaffle);
    ASSERT_TRUE(Tap(C::Waffle, 0.05));
    EXPECT_EQ(iron->GetCurrentState(), S::Cooking);
    game.StepSeconds(3);
    EXPECT_EQ(Day().waste, waste + 1);
}

// Opens the book from the start panel and checks what it lists for day 8. The order of the
// manager's customer data is recorded before and after, because building the list must not reorder
// it.
TEST_F(TeaShopStationTest, TheCustomerBookListsTheKindsByDayAndLeavesTheRotationAlone) {
    // PlayDay is not used here because it would start the day, and the book is opened from the
    // panel shown before that.
    game.StartToHub();
    SkipLessons();
    GameLevelController::SetLevel(kGame, 8);
    ASSERT_TRUE(OpenTeaShop(game));
    // At least one page of news has to appear on this day; the loop after it closes however many
    // follow.
    ASSERT_TRUE(game.TapText("Okay") || game.TapText("Next"));
    game.StepSeconds(0.2);
    while (game.TapText("Next") || game.TapText("Okay")) game.StepSeconds(0.2);
    auto manager = CustomerManager::Instance();
    std::vector<std::string> before;
    for (const auto& kind : manager->customerData) before.push_back(kind->customerName);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/TeaShop/StartPanel/Book")) << game.VisibleTextList();
    game.StepSeconds(0.5);
    Keep("teashop-book.png");
    auto* list = testing_support::UiDriver::Find("HubCanvas/TeaShop/CustomerBook/Frame/Panels");
    ASSERT_NE(list, nullptr);
    std::vector<CustomerPanel*> panels;
    for (int i = 0; i < list->childCount(); ++i)
        panels.push_back(list->GetChild(i)->GetComponent<CustomerPanel>());
    // The sizes are asserted first because the checks below index the panels directly.
    ASSERT_EQ(panels.size(), KitchenContent::Customers().size());
    std::vector<std::string> names;
    for (auto* panel : panels) names.push_back(panel->_NameText->text());
    // Unlocked by day 8: Mira, Bun, Tomo, Pip; Hana (13) and Momo (20) still to come.
    EXPECT_EQ(names, (std::vector<std::string>{"Mira", "Bun", "Tomo", "Pip", "Unlocks on day 13",
                                               "Unlocks on day 20"}));
    EXPECT_TRUE(panels[3]->_CustomerEmotion->gameObject()->activeSelf()) << "a kind of today is unlocked";
    EXPECT_FALSE(panels[4]->_CustomerEmotion->gameObject()->activeSelf());
    // A locked kind keeps its panel, but with the icon at half opacity and no emotion shown.
    EXPECT_FLOAT_EQ(panels[4]->_CustomerIcon->color().a, 0.5f);
    EXPECT_NE(panels[0]->_FavoritesContainer->gameObject()->GetComponentInChildren<OrderCup>(), nullptr)
        << "a favourite drink";
    std::vector<std::string> after;
    for (const auto& kind : manager->customerData) after.push_back(kind->customerName);
    EXPECT_EQ(after, before);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/TeaShop/CustomerBook/Frame/Close"));
    game.StepSeconds(0.3);
    EXPECT_EQ(testing_support::UiDriver::Find("HubCanvas/TeaShop/CustomerBook"), nullptr);
}

// What the player sees of a day in play: the counter, a milk tea on the tray, a customer and its
// bubble.
TEST_F(TeaShopStationTest, APictureOfADayInPlay) {
    PlayDay(1);
    ASSERT_TRUE(StubServe(game, 1));
    ASSERT_TRUE(game.StepUntil(
        [] { return WaitingCustomer() != nullptr && CustomerManager::Instance()->GetCustomerID() == 2; },
        30));
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(Tap(C::Milk));
    ASSERT_TRUE(Tap(C::Tea_Oolong, 1));
    // All the colour checks read this one frame, so they describe the same moment.
    engine::Bitmap frame = game.host().RenderFrame();
    if (const char* keep = std::getenv("TAMBREL_KEEP_PICTURES"))
        frame.WritePng(std::string(keep) + "/teashop-day.png");
    // Turns a UI path into a pixel of the captured frame, moved by an offset so that a sample can
    // avoid the centre of the element.
    auto pixel = [&](const std::string& path, engine::Vec2 offset = {}) {
        // Offsets in screen points, which count up from the bottom as the picture's rows do.
        const engine::Vec2 p = game.ui().ScreenPoint(path) + offset;
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The milk tea: light and warm (more red than blue).
    const auto tea = pixel(std::string(kCounter) + "Trays/Cup/Liquid", {0, 10});
    // The limits are loose on purpose of shading: a pixel of red 220 and blue 150 passes both,
    // since 220 is above 200 and above 150 + 30.
    EXPECT_GT(tea.r, 200);
    EXPECT_GT(tea.r, tea.b + 30);
    // The counter's wood below the containers: brown.
    const auto wood = pixel(std::string(kCounter) + "Trays", {0, -120});
    EXPECT_GT(wood.r, wood.b + 40);
    EXPECT_LT(wood.g, 200);
    // The waiting customer's bubble: near white.
    Customer* customer = WaitingCustomer();
    ASSERT_NE(customer, nullptr);
    const auto bubble = customer->gameObject()->Find("Bubble");
    ASSERT_NE(bubble, nullptr);
    ASSERT_TRUE(bubble->activeInHierarchy());
    // The tap helper needs a full path and the customer's place in the scene is not fixed here, so
    // the path is built from the bubble up to the root, each parent's name put in front.
    std::string path = bubble->name;
    for (auto* up = bubble->parent(); up; up = up->parent()) path = up->name + "/" + path;
    const auto white = pixel(path, {-80, 40});
    EXPECT_GT(white.r, 230);
    EXPECT_GT(white.g, 230);
    EXPECT_GT(white.b, 230);
}

// Gives two customers the same wish and serves equal cups one after another. The cups must go to
// the less patient customer first, and within one order to the earliest entry that is still open.
TEST_F(TeaShopStationTest, ACupGoesToTheCustomerWithLessPatienceAndEqualDrinksFillTheirEntriesInTurn) {
    // Day 9: two seats.
    PlayDay(9);
    ASSERT_TRUE(game.StepUntil(
        [] {
            int waiting = 0;
            // Each customer adds 1 when both conditions hold and 0 otherwise, so the wait ends
            // only with both seats ready to order.
            for (auto* c : CustomerManager::Instance()->GetAllCustomerObjects())
                waiting += c->IsWaiting() && c->IsSpeechBubbleActive();
            return waiting == 2;
        },
        40));
    std::vector<Customer*> seated;
    for (auto* c : CustomerManager::Instance()->GetAllCustomerObjects())
        if (c->IsWaiting()) seated.push_back(c);
    ASSERT_EQ(seated.size(), 2u);
    // Both wait for a plain oolong first; the one who came first has less patience left.
    TeaOrder oolong;
    oolong.Tea = TeaType::Oolong;
    for (auto* c : seated) c->currentOrder.Items[0] = oolong;
    // The smaller time is the lower patience: with 12 and 30 seconds left, the customer with 12 is
    // first. References are held instead of plain pointers because a served customer can leave and
    // be destroyed, and a reference can then be tested.
    engine::Ref<Customer> first(seated[0]->GetCustomerTime() < seated[1]->GetCustomerTime() ? seated[0]
                                                                                            : seated[1]);
    engine::Ref<Customer> second(first.get() == seated[0] ? seated[1] : seated[0]);
    // The second also wants a second one.
    if (second->currentOrder.Items.size() > 1) second->currentOrder.Items[1] = oolong;
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(Tap(C::Tea_Oolong));
    ASSERT_TRUE(TapCup(1));
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->IsItemAlreadyServed(0));
    EXPECT_FALSE(second->IsItemAlreadyServed(0));
    ASSERT_TRUE(Tap(C::Cups));
    ASSERT_TRUE(Tap(C::Tea_Oolong));
    ASSERT_TRUE(TapCup(1));
    // Only the second customer is asserted here, as the first may have left after being served.
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsItemAlreadyServed(0)) << "the first entry first";
    if (second->currentOrder.Items.size() > 1) {
        EXPECT_FALSE(second->IsItemAlreadyServed(1));
        ASSERT_TRUE(Tap(C::Cups));
        ASSERT_TRUE(Tap(C::Tea_Oolong));
        ASSERT_TRUE(TapCup(1));
        EXPECT_TRUE(second->IsItemAlreadyServed(1)) << "then the second";
    }
}

}  // namespace
