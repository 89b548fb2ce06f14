// The shop in the game as the program starts it: its tabs, a freebie paid by the house ad up to
// its prize, and the row gone for good afterwards.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "services/AdManager.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::RealGame;

constexpr const char* kShop = "HubCanvas/Screens/Shop";
// The last part of this path is also the key under which the row's ads are counted in the stored
// record.
constexpr const char* kBundle = "HubCanvas/Screens/Shop/Rows/gifts_for_nilo/watch_ads_gift_bundle";

// A missing object and a hidden one both count as not showing. A check that something is gone
// therefore needs the same path to have been found or tapped earlier, or a mistyped path would
// pass.
bool Showing(const std::string& path) {
    auto* object = testing_support::UiDriver::Find(path);
    return object && object->activeInHierarchy();
}

bool RewardReady() {
    return Services::Ads::AdManager::GetInstance().IsRewardReady();
}

// The fixture does not start the game. Each test writes its services.json first if it needs one,
// then starts to the hub, and only then opens the shop.
class ShopRealGameTest : public testing_support::RealGameTest {
protected:
    void SetAdUnits() {
        // The stream is a temporary, so the file is closed and complete when this statement ends,
        // before the game starts.
        std::ofstream(game.DataFile("services.json"))
            << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
    }
    // Expects the hub in front, since it taps the hub's own shop button. A failed ASSERT leaves
    // this helper only, not the test that called it.
    void OpenShop() {
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Shop")) << game.VisibleTextList();
        game.StepSeconds(0.5);
        ASSERT_TRUE(Showing(kShop));
    }
    // One press of the row's button and the house ad played to its end.
    void WatchOneAd() {
        // The button is pressed only once a rewarded ad is ready, so the wait comes before every
        // press, not just the first.
        ASSERT_TRUE(game.StepUntil(RewardReady, 10));
        ASSERT_TRUE(game.ui().Tap(std::string(kBundle) + "/Buy"));
        game.StepSeconds(8);
    }
};

TEST_F(ShopRealGameTest, TheGiftBundleTakesThreeAdsThenGivesItsPrizeAndStaysGone) {
    SetAdUnits();
    game.StartToHub();
    OpenShop();
    EXPECT_TRUE(game.SeesText("Gift Bundle")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Follow")) << "the follow rows sit in the gifts tab";
    EXPECT_FALSE(game.SeesText("Hint Pack")) << "the boosters are another tab";
    game.host().RenderFrame().WritePng(::testing::TempDir() + "shop_gifts.png");

    // Read before the first ad, so the checks below measure only what the bundle pays.
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    WatchOneAd();
    WatchOneAd();
    EXPECT_TRUE(game.SeesText("\xEF\xBF\xBC 2 / 3"))
        << "the ad mark, then the count: " << game.VisibleTextList();
    // Two ads of three move the count but pay nothing yet.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold);
    WatchOneAd();
    EXPECT_FALSE(Showing(kBundle));
    ASSERT_TRUE(Showing("PopupCanvas/PopupParent/Giftbox"));
    // The prize is already in the balances while the gift box is still on screen; Collect is
    // tapped only later.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 150);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 150);
    game.StepSeconds(4);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "shop_bundle_prize.png");
    ASSERT_TRUE(game.TapText("Collect")) << game.VisibleTextList();
    game.StepSeconds(2);
    game.SkipMapPresentations();  // the next start opens the shop, not the closet the prize opens
    game.CloseWindow();

    // Ad counts are kept in the device's local record, not in the player's profile. The -1 tells a
    // missing count from a real 0.
    auto device = testing_support::StoredLocalProfile(game);
    ASSERT_TRUE(device);
    EXPECT_EQ(engine::Json::GetInt((*device)["_AdCounts"], "watch_ads_gift_bundle", -1), 3);

    // Starts again over the files the first run left, so the row can stay hidden only through what
    // was stored.
    game.StartToHub();
    OpenShop();
    EXPECT_FALSE(Showing(kBundle)) << "met once, the row stays hidden";
    EXPECT_FALSE(game.SeesText("Gift Bundle"));
}

TEST_F(ShopRealGameTest, AFollowRowPaysOnTheWayBackAndIsGoneTheNextTime) {
    std::ofstream(game.DataFile("services.json")) << R"({"facebook_page_id":"tambrel.game"})";
    game.StartToHub();
    game.SkipMapPresentations();
    auto opener = std::make_shared<engine::services::FakeUrlOpener>();
    engine::services::ServiceDoors::Set(opener);
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    OpenShop();
    const std::string facebook = std::string(kShop) + "/Rows/gifts_for_nilo/Socials/Facebook";
    ASSERT_TRUE(game.ui().Tap(facebook + "/Button"));
    game.StepSeconds(1.2);  // the app's address first, then the page
    // Comparing the whole list also catches an address opened twice.
    ASSERT_EQ(opener->opened, std::vector<std::string>{"https://www.facebook.com/tambrel.game"});
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold) << "paid on the way back";
    // The reward hangs on leaving the game and coming back. The step in between lets the game run
    // a frame without focus before it returns.
    game.LoseFocus();
    game.Step();
    game.GainFocus();
    game.StepSeconds(0.5);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 50);
    // The paid row stays for now with its mark in place of the button; it goes only when the shop
    // is opened again.
    EXPECT_TRUE(Showing(facebook + "/Complete"));
    EXPECT_FALSE(Showing(facebook + "/Button"));

    ASSERT_TRUE(game.ui().Tap(std::string(kShop) + "/Close"));
    game.StepSeconds(0.5);
    OpenShop();
    EXPECT_FALSE(Showing(facebook));
    // The follow hides its own row and leaves its neighbours in the group.
    EXPECT_TRUE(Showing(std::string(kShop) + "/Rows/gifts_for_nilo/Socials/Discord"));
    game.StepSeconds(2);
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    // Unlike the ad counts, the follow is stored in the player's profile, next to the balances.
    EXPECT_TRUE((*stored)["_FBFollow"].get<bool>());
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), gold + 50);
}

// The shop's counters show the player's balances when it opens, and follow them while it is open.
TEST_F(ShopRealGameTest, ItsCountersShowTheBalancesAndFollowThem) {
    game.StartToHub();
    game.SkipMapPresentations();
    // Both balances change before the shop opens, so opening it has to fill the counters by
    // itself.
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, 175, true);
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 1185, true);
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    OpenShop();
    game.Shot("shop_counters");
    // A missing counter reads as "none", so it fails as a plain mismatch instead of a null access.
    auto amount = [](const char* counter) {
        auto* text = testing_support::UiDriver::Find(std::string(kShop) + "/" + counter + "/Amount");
        return text ? text->GetComponent<engine::Text>()->text() : std::string("none");
    };
    // Written without a thousands separator, so this holds only while the gold stays below 1,000.
    // The clovers check expects a start from zero: 0 + 1185 shows as 1,185.
    EXPECT_EQ(amount("GoldNotes"), std::to_string(gold));
    EXPECT_EQ(amount("Clovers"), "1,185");
    // The shop is still open here: 1,185 + 15 must show as 1,200 after one step, without
    // reopening.
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 15, true);
    game.Step();
    EXPECT_EQ(amount("Clovers"), "1,200");
}

}  // namespace
