// The claw machine on the hub as the scene builds it: the multi-roll size, rolls that draw and
// keep their toys at once, the last toy, a close in the middle of a catch, buying tickets, and the
// toy catalogue and shelf behind it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/BoneAnimation.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Random.h"
#include "player/AccountConflictManager.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "player/Toy.h"
#include "rewards/ClawMachineController.h"
#include "rewards/GotItemGiftbox.h"
#include "rewards/GotMultiItem.h"
#include "services/AdTestBed.h"
#include "services/NotEnoughNotes.h"
#include "wardrobe/toys/ToyCollectionManager.h"
#include "wardrobe/toys/ToysManager.h"

namespace {

using namespace engine;
using Nilo::ClawMachineController;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;

constexpr double kCatch = 3.9;  // the claw's catch, and a frame

class ClawMachineTest : public testing_support::AdTestBed {
protected:
    // The toys manager is fetched once here, so the tests can set up ownership before the claw
    // machine is opened.
    ClawMachineTest() { toys = Nilo::ToysManager::Instance(); }

    // The first `owned` toys of the catalogue are the player's (and the manager knows it, as it
    // would after a start).
    void Own(int owned) {
        // Ids are appended without clearing, so a test that calls this repeatedly has to empty
        // _ItemsOwned first. The count must not exceed the catalogue, as the index isn't checked.
        for (int i = 0; i < owned; ++i) profile()._ItemsOwned.push_back(toys->_AllItems[i]->Id);
        toys->UpdateNotOwnedItemsCache();
    }
    // Sets `claw`, which is null until the first call. Tests arrange toys and tickets beforehand,
    // because the labels and buttons are checked right after opening. The step gives the screen a
    // frame to start up.
    void Open() {
        registry->_ClawMachine->SetActive(true);
        Step();
        claw = registry->_ClawMachine->GetComponent<ClawMachineController>();
    }
    static void SetTickets(int n) { EconomyFunctionsLocal::SetPlayerCurrency(Currency::TICKETS, n, false); }
    static int Tickets() { return EconomyFunctionsLocal::GetCurrency(Currency::TICKETS); }
    // Counts catalogue toys that are owned rather than the length of _ItemsOwned, so other items
    // in that list, such as the outfit, don't distort the number.
    int OwnedToys() {
        return static_cast<int>(std::ranges::count_if(
            toys->_AllItems, [this](const auto& toy) { return toy->ItemIsOwned(profile()); }));
    }
    // Looks at the whole hierarchy, so a button under a hidden parent counts as not shown even if
    // it is itself active.
    bool Shown(const Ref<Button>& button) const { return button->gameObject()->activeInHierarchy(); }
    // Gives null both when there is no popup and when it exists but is hidden, so a test can use
    // the result directly as "is a win being presented".
    Nilo::GotMultiItem* Presented() const {
        auto* popup = registry->_GotMultiItemAnimation.get();
        return popup && popup->gameObject()->activeInHierarchy() ? popup : nullptr;
    }
    // Layout i is the arrangement for i + 1 toys, so the index of the first active one plus one is
    // the number of toys presented. With three toys, layouts[2] is active and the result is 3.
    static int ShownLayout(const Nilo::GotMultiItem& popup) {
        for (int i = 0; i < static_cast<int>(popup.layouts.size()); ++i)
            if (popup.layouts[i]->activeSelf()) return i + 1;
        // No active layout gives 0, which matches no roll.
        return 0;
    }

    Ref<Nilo::ToysManager> toys;
    ClawMachineController* claw = nullptr;
};

TEST(ClawMachineSize, TheMultiRollTakesWhatIsHeldAndLeftBetweenTwoAndFive) {
    struct Case {
        int tickets, toysLeft, size;
    };
    // Each size is the smaller of the two numbers, held between 2 and 5. 7 tickets and 12 toys
    // give 7, cut to 5; 9 and 3 give 3; 1 and 5 give 1, raised to 2, so the button can ask for
    // more tickets than the player holds.
    for (const Case c :
         {Case{7, 12, 5}, Case{3, 2, 2}, Case{1, 5, 2}, Case{0, 0, 2}, Case{9, 3, 3}, Case{4, 9, 4}}) {
        SCOPED_TRACE(std::to_string(c.tickets) + " tickets, " + std::to_string(c.toysLeft) + " toys");
        EXPECT_EQ(ClawMachineController::MultiRollSize(c.tickets, c.toysLeft), c.size);
    }
}

TEST_F(ClawMachineTest, TheMultiRollSpendsItsSizeForAsManyToysOrSaysTicketsAreShort) {
    // The first case needs 12 toys left. With a smaller catalogue, Own would get a negative count,
    // add nothing and leave fewer toys than the case states.
    ASSERT_GE(toys->_AllItems.size(), 12u);
    struct Case {
        int tickets, toysLeft;
        const char* label;
        int spent;  // 0: the not-enough popup
    };
    const Case cases[] = {
        {7, 12, "Play 5 <sprite=10>", 5},
        {3, 2, "Play 2 <sprite=10>", 2},
        {1, 5, "Play 2 <sprite=10>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + std::string(" with ") + std::to_string(c.tickets) + " tickets");
        // Toys drawn in the previous case are still owned and Own only appends, so without this
        // the number left would be wrong.
        profile()._ItemsOwned.clear();
        Own(static_cast<int>(toys->_AllItems.size()) - c.toysLeft);
        SetTickets(c.tickets);
        Open();
        EXPECT_EQ(claw->_RollMultiBtn->text(), c.label);
        EXPECT_EQ(claw->_RollSingleBtn->text(), "Play 1");
        const int before = OwnedToys();
        // Button 0 is the single roll and button 1 the multi roll.
        claw->_RollBtns[1]->onClick.Invoke();
        // Spent, drawn and kept at the press, before the claw has caught anything.
        EXPECT_EQ(Tickets(), c.tickets - c.spent);
        // With 7 tickets the press leaves 2 tickets and 5 new toys. In the refused case `spent` is
        // 0, so both numbers must stay as they were.
        EXPECT_EQ(OwnedToys(), before + c.spent);
        if (c.spent == 0) {
            StepSeconds(0.5);  // the presenter shows it once the earlier popups have gone
            auto* notEnough = FindObjectOfType<Nilo::NotEnoughNotes>();
            ASSERT_TRUE(notEnough);
            // Tickets held over tickets needed: one in hand for a roll of two.
            EXPECT_EQ(notEnough->_QuantityText->text(), "1/2");
            EXPECT_FALSE(claw->rolling());
            notEnough->gameObject()->SetActive(false);
        } else {
            EXPECT_TRUE(claw->rolling());
            // The roll buttons are hidden while the claw is at work, so a second roll can't be
            // started from them.
            EXPECT_FALSE(Shown(claw->_RollBtns[0]));
            StepSeconds(kCatch);
            auto* popup = Presented();
            ASSERT_TRUE(popup);
            // The popup has to use the layout for exactly as many toys as were paid for.
            EXPECT_EQ(ShownLayout(*popup), c.spent);
            EXPECT_TRUE(claw->_ToyCollection->activeInHierarchy());
            // The catch opens the collection and the popup over the machine. Both are put away by
            // hand so the next case starts from the same state.
            claw->_ToyCollection->SetActive(false);
            popup->gameObject()->SetActive(false);
        }
        // Closing makes the next Open a real activation, which has to take up the new tickets and
        // toys.
        registry->_ClawMachine->SetActive(false);
        StepSeconds(1);
    }
    // Three presses leave two events, as many as the rolls that were paid for.
    EXPECT_EQ(analytics->EventsNamed("claw_tap_roll_many").size(), 2u);
}

TEST_F(ClawMachineTest, TheLastToyLeavesOnlyTheSingleRollAndThenTheAllWonNotice) {
    // Leaves just the last toy of the catalogue to win, so the draw has one possible result and
    // the test can name it without fixing the random seed.
    Own(static_cast<int>(toys->_AllItems.size()) - 1);
    SetTickets(3);
    Open();
    EXPECT_TRUE(Shown(claw->_RollBtns[0]));
    EXPECT_FALSE(Shown(claw->_RollBtns[1]));
    claw->_RollBtns[0]->onClick.Invoke();
    StepSeconds(kCatch);
    EXPECT_EQ(OwnedToys(), static_cast<int>(toys->_AllItems.size()));
    // The notice replaces both buttons as soon as the catch is over, without reopening the screen.
    EXPECT_TRUE(claw->_NonAvailable->activeInHierarchy());
    EXPECT_FALSE(Shown(claw->_RollBtns[0]));
    EXPECT_FALSE(Shown(claw->_RollBtns[1]));
    auto* popup = Presented();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ShownLayout(*popup), 1);
    // The popup names the toy and shows its picture.
    const auto& last = *toys->_AllItems.back();
    EXPECT_EQ(popup->layouts[0]->GetComponentInChildren<Text>()->text(), last.ItemName);
    EXPECT_EQ(popup->layouts[0]->GetComponentInChildren<Image>()->sprite(), Sprite::Load(last.Icon));
    // Nothing is left: a roll asked for all the same spends nothing.
    claw->Roll(1);
    // One of the three tickets went on the real roll, 3 - 1 = 2, and the second request must not
    // take another.
    EXPECT_EQ(Tickets(), 2);
    EXPECT_FALSE(claw->rolling());
    // Opened again, the screen must arrive at the notice from what is owned, not from the roll
    // that has just ended.
    registry->_ClawMachine->SetActive(false);
    Open();
    EXPECT_TRUE(claw->_NonAvailable->activeInHierarchy());
    EXPECT_FALSE(Shown(claw->_RollBtns[0]));
}

TEST_F(ClawMachineTest, ClosingMidCatchKeepsTheToysAndTheNextVisitStartsIdle) {
    SetTickets(2);
    Open();
    claw->_RollBtns[0]->onClick.Invoke();
    // One second is well inside the 3.9 of the catch, so the screen closes while the claw is still
    // moving.
    StepSeconds(1);
    registry->_ClawMachine->SetActive(false);
    EXPECT_EQ(OwnedToys(), 1);
    EXPECT_EQ(Tickets(), 1);
    // Waits past the moment the catch would have ended: a closed machine must not bring up its
    // popup late.
    StepSeconds(kCatch);
    EXPECT_FALSE(Presented());
    Open();
    EXPECT_FALSE(claw->rolling());
    EXPECT_TRUE(Shown(claw->_RollBtns[0]));
    auto* skeleton = claw->GetComponentInChildren<BoneAnimation>();
    EXPECT_EQ(skeleton->CurrentAnimation(0), "idle");
    // A second full wait, now with the screen open, shows that the interrupted catch doesn't
    // resume on the next visit.
    StepSeconds(kCatch);
    EXPECT_FALSE(Presented());
}

TEST_F(ClawMachineTest, ThreeTicketsCostSixHundredGoldNotesAndComeInAPremiumBox) {
    // One note short of the price of three tickets, which is the closest balance that must still
    // be refused.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, 599, false);
    SetTickets(0);
    Open();
    claw->_BuyTickets->SetActive(true);
    Step();
    auto* buy = claw->_BuyTickets->GetComponent<Nilo::BuyTickets>();
    // The quantity goes 1, 2, 3, 2, 3, so both buttons are exercised on the way to three.
    buy->_PlusBtn->onClick.Invoke();
    buy->_PlusBtn->onClick.Invoke();
    buy->_MinusBtn->onClick.Invoke();
    buy->_PlusBtn->onClick.Invoke();
    EXPECT_EQ(buy->_QuantityText->text(), "3");
    EXPECT_EQ(buy->_BuyText->text(), "Buy 600 <sprite=1>");
    // The greyed look marks a price the player can't pay, yet the button still takes the press
    // below. The purchase itself has to refuse, leaving the notes untouched and the panel open.
    EXPECT_EQ(buy->_BuyImage->material().shader, registry->_DesaturatedMaterial.shader);
    buy->_BuyBtn->onClick.Invoke();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), 599);
    EXPECT_TRUE(claw->_BuyTickets->activeSelf());

    // The panel is still open, so the button must change its look from the new balance alone.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, 600, true);
    EXPECT_EQ(buy->_BuyImage->material().shader, "");
    buy->_BuyBtn->onClick.Invoke();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), 0);
    EXPECT_EQ(Tickets(), 3);
    EXPECT_FALSE(claw->_BuyTickets->activeSelf());
    auto* box = registry->_ItemGiftbox.get();
    EXPECT_TRUE(box->_PremiumBox->gameObject()->activeSelf());
    // One child under the icon, although three tickets were bought.
    EXPECT_EQ(box->_Icon->childCount(), 1);
    // Shown again, the panel starts over at one ticket.
    claw->_BuyTickets->SetActive(true);
    EXPECT_EQ(buy->_QuantityText->text(), "1");
}

TEST_F(ClawMachineTest, ANewPlayerSeesTheHandUntilTheFirstRoll) {
    SetTickets(2);
    Open();
    EXPECT_TRUE(claw->_HandTutorial->activeSelf());
    EXPECT_EQ(analytics->EventsNamed("screen_claw_machine_intro").size(), 1u);
    claw->_RollBtns[0]->onClick.Invoke();
    // No step lies between the press and this check, so the hand has to go at the press itself.
    EXPECT_FALSE(claw->_HandTutorial->activeSelf());
}

// ---- the toys ----

TEST_F(ClawMachineTest, DrawsAreDistinctFewerWhenFewAreLeftAndSkipToysOwnedMeanwhile) {
    Own(static_cast<int>(toys->_AllItems.size()) - 2);
    // A fixed seed makes the draws repeat from run to run.
    Random::InitState(7);
    // Three are asked for but two are left, so the draw returns two instead of repeating a toy or
    // failing.
    const auto two = toys->GetRandomItemsNotOwned(3);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_NE(two[0]->Id, two[1]->Id);
    for (const auto& toy : two) EXPECT_FALSE(toy->ItemIsOwned(profile()));
    // A toy that became the player's by a cloud save taken over is no longer drawn.
    profile()._ItemsOwned.push_back(two[0]->Id);
    Nilo::AccountConflictManager::reloadAllItems.Raise();
    // The id was written straight into the profile, so the manager's count has to follow from the
    // reload event: 2 - 1 = 1.
    EXPECT_EQ(toys->CountItemsNotOwned(), 1);
    EXPECT_EQ(toys->GetRandomItemsNotOwned(5).front()->Id, two[1]->Id);
    // This path needs no event: the toy handed over is out of the draw at once.
    toys->AddOwnedItems({two[1]});
    EXPECT_TRUE(toys->GetRandomItemsNotOwned(2).empty());
    // With nothing left the single draw returns an empty reference, so a caller has to test it
    // before use.
    EXPECT_FALSE(toys->GetRandomItemNotOwned());
    EXPECT_TRUE(toys->HasBoughtAnyToy());
}

TEST_F(ClawMachineTest, TwelveToysFillThreeShelvesAndTheUnownedAreDarkQuestionMarks) {
    // The exact size matters here: the shelf counts, the last number and index 11 below all depend
    // on twelve toys.
    ASSERT_EQ(toys->_AllItems.size(), 12u);
    Own(1);
    GameObject* screen = testing_support::UiDriver::Find("HubCanvas/Screens/ToyCollection");
    ASSERT_TRUE(screen);
    screen->SetActive(true);
    Step();
    auto* shelves = screen->GetComponent<Nilo::ToyCollectionManager>();
    ASSERT_EQ(shelves->shelves.size(), 3u);
    std::vector<int> shown;
    for (const auto& shelf : shelves->shelves) {
        int n = 0;
        // Counts active panels rather than children, so a hidden panel on a partly filled shelf
        // isn't taken for a toy.
        for (int i = 0; i < shelf->childCount(); ++i) n += shelf->GetChild(i)->activeSelf();
        shown.push_back(n);
    }
    EXPECT_EQ(shown, (std::vector<int>{5, 5, 2}));
    auto* first = shelves->shelves[0]->GetChild(0)->GetComponent<Nilo::ToyPanel>();
    auto* second = shelves->shelves[0]->GetChild(1)->GetComponent<Nilo::ToyPanel>();
    // Two full shelves of five and the second place on the third make 5 + 5 + 2 = 12.
    auto* last = shelves->shelves[2]->GetChild(1)->GetComponent<Nilo::ToyPanel>();
    EXPECT_EQ(first->_ToyNameText->text(), "Blue Bunny");
    EXPECT_EQ(first->_ToyIcon->color(), Color(1, 1, 1, 1));
    EXPECT_EQ(second->_ToyNameText->text(), "???");
    // Black at half opacity leaves just the outline of a toy that isn't owned.
    EXPECT_EQ(second->_ToyIcon->color(), Color(0, 0, 0, 0.5f));
    EXPECT_EQ(last->_NumberText->text(), "12");

    // A toy won on the third shelf is brought into view a second later.
    auto* view = screen->GetComponentInChildren<ScrollRect>();
    const float top = view->verticalNormalizedPosition();
    shelves->AutoScroll({toys->_AllItems[11]});
    // Just short of the one-second delay, so the view must not have moved yet.
    StepSeconds(0.9);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), top);
    StepSeconds(2);
    // The normalized position falls as the view moves down. More than half the range shows a real
    // scroll to the third shelf, not a small shift.
    EXPECT_LT(view->verticalNormalizedPosition(), top - 0.5f);
}

}  // namespace
