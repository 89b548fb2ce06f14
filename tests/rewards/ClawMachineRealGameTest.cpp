// The claw machine in the game as the program starts it: a new player's two tickets roll for a toy,
// tickets are bought with gold notes, and the toys and balances are on disk after the window closes.
#include <algorithm>
#include <string>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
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

constexpr const char* kClaw = "HubCanvas/Screens/ClawMachine";

class ClawMachineRealGameTest : public testing_support::RealGameTest {
protected:
    // The result is taken before the 0.3 seconds run, so it tells whether the tap was accepted,
    // not whether the screen it opens has arrived. Callers check that separately.
    bool Tap(const std::string& path) {
        const bool tapped = game.ui().Tap(path);
        game.StepSeconds(0.3);
        return tapped;
    }
    // Waits for the parent of the popups to go inactive and gives up after 15, so a popup that
    // stays fails the caller's assertion instead of stalling the test. The parent has to exist
    // even while hidden, because the result of Find is used without a check.
    bool PopupsGone() {
        return game.StepUntil([] { return !UiDriver::Find("PopupCanvas/PopupParent")->activeInHierarchy(); },
                              15);
    }
};

TEST_F(ClawMachineRealGameTest, ANewPlayerRollsATicketForAToyAndBuysThreeMore) {
    game.StartToHub();
    game.SkipMapPresentations();  // the map's welcome of the newly opened places
    ASSERT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::TICKETS), 2);
    // This is a copy, since the roll appends to the same list and a reference would grow along
    // with it.
    const auto before = App::m_PlayerProfile->_ItemsOwned;  // a new player's outfit

    ASSERT_TRUE(Tap("Map/MapCanvas/ClawMachine/Building"));
    ASSERT_TRUE(game.SeesText("Claw Machine")) << game.VisibleTextList();
    EXPECT_TRUE(UiDriver::Find(std::string(kClaw) + "/Hand")->activeInHierarchy());
    game.Shot("claw_idle");
    ASSERT_TRUE(game.TapText("Play 1"));
    // The ticket is gone as soon as the button is tapped, well before the claw has finished: 2 - 1
    // = 1.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::TICKETS), 1);
    ASSERT_EQ(App::m_PlayerProfile->_ItemsOwned.size(), before.size() + 1);
    // The won toy is the newest entry, so it sits at the end of the list. The id is copied because
    // it is looked up again in the stored profile after the window has closed.
    const std::string toy = App::m_PlayerProfile->_ItemsOwned.back();
    game.StepSeconds(1.2);
    game.Shot("claw");
    game.StepSeconds(3);
    // Either sign of the win is enough: the text on view or the collection screen already open.
    EXPECT_TRUE(game.SeesText("Toy Shelf") ||
                UiDriver::Find("HubCanvas/Screens/ToyCollection")->activeInHierarchy());
    game.Shot("won");
    ASSERT_TRUE(PopupsGone());
    game.Shot("shelf");
    ASSERT_TRUE(Tap("HubCanvas/Screens/ToyCollection/Back"));
    ASSERT_TRUE(game.SeesText("Play 1")) << game.VisibleTextList();
    game.CloseWindow();

    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // The fallback of -1 can't pass for a balance, so a missing key fails here.
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "TICKETS", -1), 1);
    const auto& owned = (*stored)["_ItemsOwned"];
    EXPECT_NE(std::find(owned.begin(), owned.end(), toy), owned.end());

    // Back with 600 gold notes: three tickets.
    game.StartToHub();
    // Exactly the price of three tickets, so the purchase has to bring the notes down to 0.
    EconomyFunctionsLocal::SetPlayerCurrency(Currency::GOLD_NOTES, 600, true);
    ASSERT_TRUE(Tap("Map/MapCanvas/ClawMachine/Building"));
    ASSERT_TRUE(Tap(std::string(kClaw) + "/Tickets/Plus"));
    ASSERT_TRUE(game.SeesText("More tickets")) << game.VisibleTextList();
    // The panel starts at one ticket, so two taps on plus make three, and 3 x 200 gives the 600 on
    // the button.
    ASSERT_TRUE(Tap(std::string(kClaw) + "/BuyTickets/Frame/Plus"));
    ASSERT_TRUE(Tap(std::string(kClaw) + "/BuyTickets/Frame/Plus"));
    EXPECT_EQ(UiDriver::ReadText(std::string(kClaw) + "/BuyTickets/Frame/Buy/Text"), "Buy 600 <sprite=1>");
    game.Shot("buy");
    ASSERT_TRUE(Tap(std::string(kClaw) + "/BuyTickets/Frame/Buy"));
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), 0);
    // One ticket was left from the first visit and three are bought, 1 + 3 = 4, which also shows
    // that the restart kept the old balance.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::TICKETS), 4);
    game.StepSeconds(4);
    game.Shot("box");
    ASSERT_TRUE(game.TapText("Collect")) << game.VisibleTextList();
    ASSERT_TRUE(PopupsGone());
    game.CloseWindow();
    // Read afresh, because the earlier copy dates from before the purchase.
    stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "TICKETS", -1), 4);
    EXPECT_EQ(Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), 0);
}

}  // namespace
