// The shop screens on the hub: tabs and their events, the scroll-to entry, the no-internet notice,
// the freebie rows paid by rewarded ads, the follow rows, the remote shop texts, and the rewarded
// offer popup that pays through the same gift box.
#include <memory>
#include <string>
#include <vector>

#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeConnectivity.h"
#include "platform/system/Log.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/ProductDataAd.h"
#include "rewards/GotItemGiftbox.h"
#include "services/AdRewardButton.h"
#include "services/AdTestBed.h"
#include "services/IapShopDisplay.h"
#include "services/IapShopManager.h"
#include "services/RVInterstitialPopup.h"
#include "services/RemoteConfigValues.h"
#include "services/ShopManager.h"
#include "services/ShopSocials.h"
#include "services/SocialInterstitial.h"
#include "ui/ScrollToItem.h"
#include "ui/TabController.h"

namespace {

using engine::services::AdFormat;
using Nilo::EconomyFunctionsLocal;
using Nilo::ShopManager;
using Category = Nilo::ShopManager::Category;
using Nilo::Enums::Currency;
using Nilo::Enums::SocialLinkType;

// The same string names the row under its tab, keys the stored ad count and names the analytics
// event for a watched ad, so the tests use it for all three.
constexpr const char* kBundle = "watch_ads_gift_bundle";

class ShopTest : public testing_support::AdTestBed {
protected:
    // The connectivity member is initialised before this body runs, although it is declared
    // further down. The fake is registered before the ads start, so nothing started here meets
    // another connectivity service.
    ShopTest() {
        engine::services::ServiceDoors::Set(connectivity);
        StartAds();
    }

    ShopManager& shop() { return *ShopManager::Instance(); }
    static Nilo::PlayerLocalProfile& device() { return *Nilo::App::m_PlayerLocalProfile; }
    engine::GameObject& panel() { return *registry->_IAPShop; }
    // The two frames give the panel and its rows time to do their work on being shown before a
    // test reads them.
    void Show() {
        panel().SetActive(true);
        StepFrames(2);
    }
    void Hide() {
        panel().SetActive(false);
        StepFrames(2);
    }
    // The tab part is the category name, so the bundle is found at
    // "Rows/gifts_for_nilo/watch_ads_gift_bundle" below the shop panel.
    engine::GameObject* Row(const std::string& tab, const std::string& name) {
        return panel().Find("Rows/" + tab + "/" + name);
    }
    // Looks the row up again on each call and dereferences it unchecked, so the row has to exist.
    // A hidden row is still found: the prize test calls this after the row has switched itself
    // off.
    Nilo::IapShopDisplay& Bundle() {
        return *Row("gifts_for_nilo", kBundle)->GetComponent<Nilo::IapShopDisplay>();
    }
    // Keeps the order of the recorded events. An event without a "tab" property adds an empty
    // string instead of being dropped, so the size of the result is still the number of events.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> tabs;
        for (const auto& event : analytics->EventsNamed(name))
            tabs.push_back(event.properties.value("tab", ""));
        return tabs;
    }
    // Asks for the whole parent chain to be active, because a gift box under an inactive parent is
    // not on screen.
    bool GiftboxShown() const { return registry->_ItemGiftbox->gameObject()->activeInHierarchy(); }

    std::shared_ptr<engine::services::FakeConnectivity> connectivity =
        std::make_shared<engine::services::FakeConnectivity>();
};

TEST_F(ShopTest, OpenedPlainlyItLandsOnTheGiftsSilentlyWithTheOffersTabLast) {
    Show();
    auto& tabs = *shop()._Navigation;
    EXPECT_EQ(tabs.prevIndex, static_cast<int>(Category::gifts_for_nilo));
    EXPECT_TRUE(Events("change_shop_tab").empty());
    // Index 0 in _Tabs is the one-time offers tab, yet it sits at position 3 in the bar. Tab
    // numbers follow the array and not the order on screen, so one must not be used for the other.
    EXPECT_EQ(tabs._Tabs[0]->gameObject()->GetSiblingIndex(), 3) << "one-time offers at the end of the bar";
    EXPECT_TRUE(shop()._OneTimeOffersEmpty->activeSelf());

    // A press of a tab reports it; showing the shop again goes back to the gifts without a report.
    tabs._Tabs[static_cast<int>(Category::booster)]->onClick.Invoke();
    EXPECT_EQ(Events("change_shop_tab"), std::vector<std::string>{"booster"});
    EXPECT_TRUE(Row("booster", "watch_ads_hint_pack")->activeInHierarchy());
    Hide();
    Show();
    EXPECT_EQ(tabs.prevIndex, static_cast<int>(Category::gifts_for_nilo));
    // The list still holds just the one press: going back to the gifts on the second showing
    // changed the tab but added no event.
    EXPECT_EQ(Events("change_shop_tab"), std::vector<std::string>{"booster"});
    EXPECT_TRUE(Bundle().gameObject()->activeInHierarchy());
}

TEST_F(ShopTest, ScrollToOpensTheTabOnTheRowAndReportsBoth) {
    Show();
    // Leaves the shop on another tab, so that ScrollTo has a real change to make. This change
    // itself must stay unreported, since the check below expects "gifts_for_nilo" as the single
    // event.
    shop()._Navigation->ChangeTab(static_cast<int>(Category::booster), false, false);
    Hide();
    // Switched on only so that the check below can show that ScrollTo closes it.
    registry->_GameSelector->SetActive(true);
    const int streak = shop()._StreakContainer->GetSiblingIndex();

    // Called while the shop is hidden, so it has to open the panel as well as choose the tab. The
    // row is given by its position among its siblings, and the text is what the tap event carries
    // as item_name.
    shop().ScrollTo(Category::gifts_for_nilo, streak, "streak");
    StepFrames(2);
    EXPECT_TRUE(panel().activeInHierarchy());
    EXPECT_FALSE(registry->_GameSelector->activeSelf());
    EXPECT_EQ(shop()._Navigation->prevIndex, static_cast<int>(Category::gifts_for_nilo));
    EXPECT_EQ(Events("change_shop_tab"), std::vector<std::string>{"gifts_for_nilo"});
    const auto taps = analytics->EventsNamed("tap_shop_item");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].properties["tab"], "gifts_for_nilo");
    EXPECT_EQ(taps[0].properties["item_name"], "streak");
    // The flag is down again two frames after the call, so a finished scroll does not leave the
    // shop in its targeting state.
    EXPECT_FALSE(shop().targeting);
    EXPECT_TRUE(shop()._ScrollTo->enabled());

    // On the tab already: the tab is not reported again.
    shop().ScrollTo(Category::gifts_for_nilo, streak, "streak");
    // Both counts run from the start of the test: the tab events stay at one while the taps go
    // from one to two.
    EXPECT_EQ(Events("change_shop_tab").size(), 1u);
    EXPECT_EQ(analytics->EventsNamed("tap_shop_item").size(), 2u);
}

TEST_F(ShopTest, TabNamesOutsideTheFourAreEmpty) {
    // The values 4 and -1 lie just past either end of the four names and must give an empty text.
    const std::pair<int, const char*> rows[] = {
        {0, "one_time_offers"}, {1, "gifts_for_nilo"}, {2, "mix_n_match"}, {3, "booster"}, {4, ""}, {-1, ""}};
    for (const auto& [index, name] : rows) EXPECT_EQ(ShopManager::CategoryName(index), name) << index;
}

TEST_F(ShopTest, TheStreakRowGoesLastOnceTheStreakIsOver) {
    Show();
    auto* streak = shop()._StreakContainer.get();
    EXPECT_EQ(streak->GetSiblingIndex(), 0);
    Hide();
    // The stat is raised while the shop is hidden because the row takes its place on a showing.
    // One unlocked streak is enough: among n rows it moves from index 0 to n - 1.
    profile()._GameTracker.IncrementStat(Nilo::StatType::StreaksUnlocked);
    Show();
    EXPECT_EQ(streak->GetSiblingIndex(), streak->parent()->childCount() - 1);
}

TEST_F(ShopTest, TheNoticeRepeatsEverySecondUntilConnectedAndStopsWhenHidden) {
    // Set before the shop is shown, as the notice is expected right after the first two frames and
    // not a second later.
    connectivity->current = engine::services::ConnectivityStatus::Offline;
    Show();
    EXPECT_TRUE(shop()._InternetNotify->activeSelf());
    EXPECT_TRUE(shop()._NavMask->enabled());
    // Long enough for two of the one-second checks, neither of which may take the notice down
    // while the status is offline.
    StepSeconds(2.5);
    EXPECT_TRUE(shop()._InternetNotify->activeSelf());
    connectivity->current = engine::services::ConnectivityStatus::NetVerified;
    // The change of status is noticed by the next check and not at once. A wait of 1.1 seconds
    // covers a full interval, wherever in it the change fell.
    StepSeconds(1.1);
    EXPECT_FALSE(shop()._InternetNotify->activeSelf());
    EXPECT_FALSE(shop()._NavMask->enabled());

    connectivity->current = engine::services::ConnectivityStatus::Offline;
    Hide();
    Show();
    EXPECT_TRUE(shop()._InternetNotify->activeSelf());
    Hide();
    // The connection returns only after the shop is hidden. Three seconds would hold several
    // checks, so a notice still switched on shows that none ran. activeSelf is read because it
    // does not depend on the hidden parent.
    connectivity->current = engine::services::ConnectivityStatus::NetVerified;
    StepSeconds(3);
    EXPECT_TRUE(shop()._InternetNotify->activeSelf()) << "no check runs while the shop is hidden";
}

TEST_F(ShopTest, TheAdThatMeetsTheGoalGrantsThePrizeOnceAndHidesTheRow) {
    // One short of the goal of three, so the next paid ad meets it. The count is stored before the
    // shop opens, and the row's text is then expected to show it.
    device().SetAdCount(kBundle, 2);
    Show();
    EXPECT_EQ(Bundle().priceText->text(), "<sprite=3> 2 / 3");
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    MakeReady(AdFormat::Rewarded);
    Bundle().purchaseButton->onClick.Invoke();
    // Closing with true means the reward was earned. The frames after it let the reward reach the
    // row.
    ads->Close(true);
    StepFrames(3);
    EXPECT_EQ(device().GetAdCount(kBundle), 3);
    const auto watched = analytics->EventsNamed(kBundle);
    ASSERT_EQ(watched.size(), 1u);
    // The event carries the count after the ad was added: 2 + 1 = 3.
    EXPECT_EQ(watched[0].properties["ad_watch_count"], 3);
    EXPECT_TRUE(GiftboxShown());
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 150);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 150);
    EXPECT_FALSE(Bundle().gameObject()->activeSelf());

    // A late second reward for the same row grants nothing more.
    Bundle().OnFreebieAdWatched();
    EXPECT_EQ(device().GetAdCount(kBundle), 3);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 150);
}

TEST_F(ShopTest, AnAdThatDoesNotPayLeavesTheCount) {
    struct Road {
        const char* name;
        bool ready, displays, closeEarly;
        bool noAdsPopup;
    };
    // The first two roads end with no ad on screen, because none is ready or because the ready one
    // does not display, and both bring up the notice. In the third the ad did play, so the player
    // gets neither a prize nor a notice.
    const Road roads[] = {
        {"no ad loaded", false, true, false, true},
        {"the ad fails to show", true, false, false, true},
        {"closed before its reward", true, true, true, false},
    };
    device().SetAdCount(kBundle, 1);
    Show();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Takes away the notice left by the road before, so that PopupTitle below answers for this
        // road alone. The second that follows gives it time to go.
        registry->CloseGenericPopup();
        StepSeconds(1);
        ads->displays = road.displays;
        ads->SetReady(AdFormat::Rewarded, kRewardedUnit, road.ready);
        Bundle().purchaseButton->onClick.Invoke();
        StepFrames(2);
        // Only the third road has an ad on screen to close, and false means that no reward was
        // earned.
        if (road.closeEarly) ads->Close(false);
        StepSeconds(1.2);
        EXPECT_EQ(device().GetAdCount(kBundle), 1);
        EXPECT_EQ(Bundle().priceText->text(), "<sprite=3> 1 / 3");
        EXPECT_TRUE(analytics->EventsNamed(kBundle).empty());
        EXPECT_FALSE(GiftboxShown());
        EXPECT_EQ(PopupTitle() == "No videos right now", road.noAdsPopup);
        ads->displays = true;
    }
}

TEST_F(ShopTest, ACustomPrizeIsClaimedInsteadOfTheGiftBox) {
    auto product = std::make_shared<Nilo::ProductDataAd>();
    product->productID = "watch_ads_custom";
    product->productName = "Surprise";
    // A single ad meets this goal, so one call of the reward handler below is enough to reach the
    // prize.
    product->AdGoal = 1;
    product->isCustomPrize = true;
    // The custom prize is empty until it is emplaced, so this has to come before the subscription
    // to onClaim.
    product->customPrize.emplace();
    std::vector<std::string> calls;
    product->customPrize->onClaim.SubscribeForever([&] { calls.push_back("claim"); });
    product->additionalFunction = [&] { calls.push_back("function"); };
    // The row is built under an object of its own, outside the shop panel, and takes its texts
    // from the product alone.
    auto* row = Nilo::IapShopDisplay::Build(engine::GameObject::Create("Rows"), product);
    StepFrames(2);
    EXPECT_EQ(row->titleText->text(), "Surprise");
    EXPECT_EQ(row->priceText->text(), "<sprite=3> 0 / 1");
    row->OnFreebieAdWatched();
    // The order matters as well as the calls: the prize is claimed first and the product's
    // additional function runs after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"claim", "function"}));
    EXPECT_FALSE(GiftboxShown());
    EXPECT_FALSE(row->gameObject()->activeSelf());
}

TEST_F(ShopTest, AProductThatNoAdPaysForHidesItsRow) {
    // The capture has to exist before the row is built, or the message about the missing goal
    // could be logged unseen.
    engine::LogCapture log;
    // A plain ProductData instead of a ProductDataAd, so the row has no number of ads to count
    // towards.
    auto product = std::make_shared<Nilo::ProductData>();
    product->productID = "plain_bundle";
    auto* row = Nilo::IapShopDisplay::Build(engine::GameObject::Create("Rows"), product);
    StepFrames(2);
    EXPECT_FALSE(row->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("\"plain_bundle\" has no ad goal"));
}

TEST_F(ShopTest, AFollowPaidInTheOfferPanelPaysNothingInTheShop) {
    // This local hides the fixture's panel() inside the test body. Show and Hide are members of
    // the fixture and still act on the shop.
    auto* panel = engine::FindObjectOfType<Nilo::SocialInterstitial>(true);
    ASSERT_NE(panel, nullptr);
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    panel->Reward(SocialLinkType::Discord);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 50);

    Show();
    auto& socials = *shop()._Socials;
    EXPECT_FALSE(socials._DiscordPanel->activeSelf()) << "the rows follow the flags on every showing";
    EXPECT_TRUE(socials._FBPanel->activeSelf());
    // The row is hidden, so the reward is called directly. The follow was already paid by the
    // other panel, and the shop must add neither gold nor an event for it.
    socials.Reward(SocialLinkType::Discord);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 50);
    EXPECT_TRUE(analytics->EventsNamed("redeem_free_offers").empty());

    socials.Reward(SocialLinkType::Facebook);
    // Counted from the first reading: 50 for Discord in the offer panel and 50 for Facebook here.
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 100);
    EXPECT_TRUE(profile()._FBFollow);
    EXPECT_FALSE(socials._FBBtn->gameObject()->activeSelf());
    EXPECT_TRUE(socials._FBComplete->activeSelf());
    EXPECT_TRUE(socials._FBPanel->activeSelf()) << "done until the shop is built again";
    const auto redeemed = analytics->EventsNamed("redeem_free_offers");
    ASSERT_EQ(redeemed.size(), 1u);
    EXPECT_EQ(redeemed[0].properties["type"], "Facebook");

    // Sets the two remaining follows by their flags, without paying for them. AnySocialsLeft sees
    // this at once, while the group itself is checked after the next showing.
    profile()._InstaFollow = profile()._xFollow = true;
    EXPECT_FALSE(socials.AnySocialsLeft());
    Hide();
    Show();
    EXPECT_FALSE(socials.gameObject()->activeSelf()) << "all four paid: the group hides";
}

TEST_F(ShopTest, TheRewardedOfferPaysInRewardModeThanksInSupportModeAndWaitsWithoutAnAd) {
    struct Mode {
        const char* name;
        bool reward, adReady;
        int paid;
        bool thanks, giftbox, noAdsPopup, stays;
    };
    // The paid amount is expected in gold notes and in clovers alike. Without an ad the offer
    // stays open and pays nothing; in support mode a watched ad brings only the thanks; in reward
    // mode it pays 50 of each through the gift box and the offer closes by itself.
    const Mode modes[] = {
        {"no ad loaded", true, false, 0, false, false, true, true},
        {"support mode", false, true, 0, true, false, false, true},
        {"reward mode", true, true, 50, false, true, false, false},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        registry->CloseGenericPopup();
        StepSeconds(1);
        // Set before the popup opens, because its rewarded objects are expected to match the mode
        // once it is up.
        Nilo::RemoteConfigValues.rv_inter_is_reward = mode.reward;
        const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
        const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
        engine::GameObject* popup = registry->OpenPopupByPrefab(registry->_RVInterstitial, true, 0.8f, -1);
        ASSERT_NE(popup, nullptr);
        StepSeconds(1);
        auto* offer = popup->GetComponent<Nilo::RVInterstitialPopup>();
        EXPECT_EQ(offer->_RewardedObjs[0]->activeSelf(), mode.reward);
        ads->SetReady(AdFormat::Rewarded, kRewardedUnit, mode.adReady);
        offer->_RVButton->GetComponent<engine::Button>()->onClick.Invoke();
        StepFrames(2);
        if (mode.adReady) ads->Close(true);
        StepSeconds(1.2);
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + mode.paid);
        EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + mode.paid);
        EXPECT_EQ(GiftboxShown(), mode.giftbox);
        EXPECT_EQ(PopupTitle(), "") << "nothing covers the offer while it is open";
        // In reward mode the offer has closed itself by now, so the pointer is used only in the
        // modes where it stays open.
        if (mode.stays) {
            ASSERT_TRUE(static_cast<bool>(offer->_Thanks));
            EXPECT_EQ(offer->_Thanks->activeSelf(), mode.thanks);
            offer->Close();
        }
        StepSeconds(1.5);
        EXPECT_EQ(engine::FindObjectOfType<Nilo::RVInterstitialPopup>(), nullptr);
        // The no-ads popup waits for its turn behind the offer.
        EXPECT_EQ(PopupTitle() == "No videos right now", mode.noAdsPopup);
    }
    // The setting is global and outlives the test, so it is left switched on for the tests that
    // follow.
    Nilo::RemoteConfigValues.rv_inter_is_reward = true;
}

TEST(IapShopManagerTest, RemoteEntriesOverwriteTheFirstRecordWithTheirId) {
    struct Row {
        const char* name;
        const char* json;
        std::string firstName, firstKey, firstDescriptionKey;
        bool firstVisible;
        std::string secondName;
        const char* logged;
    };
    // Both records have the id "a", and each row gives what the first one holds afterwards. An
    // entry is taken whole or not at all: with "visible":"yes" the valid name "New" is dropped
    // too, and the record keeps "Old". A missing key is no error and gives an empty text or false.
    // A null in the last column means that the log is not checked.
    const Row rows[] = {
        {"a match overwrites all five",
         R"({"free":[{"bundle_id":"a","product_name":"New","description":"D","product_name_key":"k",)"
         R"("product_description_key":"dk","visible":true}]})",
         "New", "k", "dk", true, "Second", nullptr},
        {"no match changes nothing", R"({"free":[{"bundle_id":"zzz","product_name":"New","visible":true}]})",
         "Old", "old_key", "old_desc_key", true, "Second", nullptr},
        {"missing keys empty the texts and hide the row", R"({"free":[{"bundle_id":"a"}]})", "", "", "",
         false, "Second", nullptr},
        {"no free array changes nothing", R"({"paid":[{"bundle_id":"a"}]})", "Old", "old_key", "old_desc_key",
         true, "Second", nullptr},
        {"the first record with the id, the later entry last",
         R"({"free":[{"bundle_id":"a","product_name":"One","visible":true},)"
         R"({"bundle_id":"a","product_name":"Two","visible":true}]})",
         "Two", "", "", true, "Second", nullptr},
        {"a mistyped visible is skipped",
         R"({"free":[{"bundle_id":"a","product_name":"New","visible":"yes"}]})", "Old", "old_key",
         "old_desc_key", true, "Second", "\"visible\" has the wrong type"},
        {"an id that is not text is skipped", R"({"free":[{"bundle_id":7,"product_name":"New"}]})", "Old",
         "old_key", "old_desc_key", true, "Second", "\"bundle_id\" has the wrong type"},
        {"not JSON changes nothing", "{free", "Old", "old_key", "old_desc_key", true, "Second",
         "not a JSON object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new capture for each row, so that a message from an earlier row cannot satisfy this
        // one.
        engine::LogCapture log;
        auto first = std::make_shared<Nilo::ProductData>();
        first->productID = "a";
        first->productName = "Old";
        first->productName_key = "old_key";
        first->description_key = "old_desc_key";
        // A separate copy with the same id and keys, told apart by its name only. A change to the
        // first record cannot reach it through the copy.
        auto second = std::make_shared<Nilo::ProductData>(*first);
        second->productName = "Second";
        // The records are changed in place through the shared pointers, which is why the test can
        // read the result from its own two.
        Nilo::IapShopManager::Initialize(row.json, {first, second});
        EXPECT_EQ(first->productName, row.firstName);
        EXPECT_EQ(first->productName_key, row.firstKey);
        EXPECT_EQ(first->description_key, row.firstDescriptionKey);
        EXPECT_EQ(first->isVisible, row.firstVisible);
        EXPECT_EQ(second->productName, row.secondName) << "a second record of the same id is left";
        if (row.logged) EXPECT_TRUE(log.Contains(row.logged));
    }
}

}  // namespace
