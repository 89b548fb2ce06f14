// The offer rotation and its popups in the game as the program starts it: the sessions counted in
// the preferences, the pick on the map's arrival, the follow panel and the rewarded offer.
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "hub/map/MapController.h"
#include "hub/map/MapDragCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeUrlOpener.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/PlayerPrefs.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "rewards/GotItemAnimation.h"
#include "rewards/GotItemGiftbox.h"
#include "services/AdManager.h"
#include "services/RemoteConfigValues.h"
#include "services/ShopInterstitialManager.h"
#include "services/SocialInterstitial.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Kind = Nilo::Enums::ShopInterstitials;
using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::RealGame;

// Path of the follow panel in the scene, used both to see whether it is showing and to build the
// path of its close button.
constexpr const char* kSocialPanel = "PopupCanvas/PopupParent/SocialInterstitial";

// Dereferences the instance unchecked, so call it only once the game has reached the hub.
Nilo::ShopInterstitialManager& Offers() {
    return *Nilo::ShopInterstitialManager::Instance();
}

// Has to run before the game starts, since the units are read from this data file. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void SetAdUnits(RealGame& run) {
    std::ofstream(run.DataFile("services.json"))
        << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
}

// Turns true some time after the start, when the rewarded ad has loaded, so it is used as a
// condition to step towards.
bool RewardReady() {
    return Services::Ads::AdManager::GetInstance().IsRewardReady();
}

// The map hidden behind the shop and shown again: one arrival.
void Arrive(RealGame& run) {
    // A failed assertion leaves only this helper, not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(run.ui().Tap("HubCanvas/Main/Safe/Shop")) << run.VisibleTextList();
    run.StepSeconds(0.5);
    ASSERT_TRUE(run.ui().Tap("HubCanvas/Screens/Shop/Close"));
    run.StepSeconds(0.5);
}

// An object that is missing and one that is hidden, itself or through a parent, both count as not
// showing.
bool Showing(const char* path) {
    auto* object = testing_support::UiDriver::Find(path);
    return object && object->activeInHierarchy();
}

// Reads the preferences rather than the manager's own counter. The default of -1 keeps a missing
// entry apart from a stored 0, which is what an offer leaves behind.
int StoredSessions() {
    return engine::PlayerPrefs::GetInt(Nilo::ShopInterstitialManager::SessionCountKey, -1);
}

class OffersRealGameTest : public testing_support::RealGameTest {};

TEST_F(OffersRealGameTest, TheRotationPicksTheNextKindThatCanShow) {
    // Each row gives the queue and the state before the pick, then the kind picked, the map key
    // used, the queue afterwards and a text expected in the log.
    struct Row {
        const char* name;
        std::vector<Kind> queue;
        bool discordShown, facebookShown, instagramShown, allFollowed, adReady, gotItemOpen;
        std::optional<Kind> picked;
        const char* key;
        std::vector<Kind> after;
        const char* logged;
    };
    // Also the order of a refill. A picked kind moves to the back, so a pick of Discord from this
    // list leaves Facebook, Instagram, RV_Interstitial, Discord.
    const std::vector<Kind> defaults{Kind::Discord, Kind::Facebook, Kind::Instagram, Kind::RV_Interstitial};
    // In the refill row, Instagram is the only kind queued and was already shown, so it is
    // dropped. The empty queue is filled with all four kinds, Discord is taken from the front and
    // goes to the back. When nothing can show, every kind is dropped and the queue ends empty,
    // whereas an open got-item popup stops the pick before the queue is touched.
    const Row rows[] = {
        {"first pick",
         {},
         false,
         false,
         false,
         false,
         false,
         false,
         Kind::Discord,
         "Discord",
         {Kind::Facebook, Kind::Instagram, Kind::RV_Interstitial, Kind::Discord},
         nullptr},
        {"a shown kind is dropped",
         defaults,
         true,
         false,
         false,
         false,
         false,
         false,
         Kind::Facebook,
         "FB",
         {Kind::Instagram, Kind::RV_Interstitial, Kind::Facebook},
         "Had to get next interstitial: Facebook"},
        {"the refill",
         {Kind::Instagram},
         false,
         false,
         true,
         false,
         false,
         false,
         Kind::Discord,
         "Discord",
         {Kind::Facebook, Kind::Instagram, Kind::RV_Interstitial, Kind::Discord},
         "Had to get next interstitial: Discord"},
        {"the rewarded offer with an ad",
         {Kind::RV_Interstitial, Kind::Discord},
         false,
         false,
         false,
         false,
         true,
         false,
         Kind::RV_Interstitial,
         "RVInter",
         {Kind::Discord, Kind::RV_Interstitial},
         nullptr},
        {"nothing can show",
         defaults,
         true,
         true,
         true,
         true,
         false,
         false,
         std::nullopt,
         nullptr,
         {},
         "no offer can show"},
        {"a got-item popup is open", defaults, false, false, false, false, true, true, std::nullopt, nullptr,
         defaults, "a got popup is open"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new run for each row, because a pick marks kinds as shown and map keys as used, which
        // would change the outcome of the next row.
        RealGame run;
        if (row.adReady) SetAdUnits(run);
        run.StartToHub();
        // The ad loads only after the start; without this wait the rewarded offer would be passed
        // over as not ready.
        if (row.adReady) ASSERT_TRUE(run.StepUntil(RewardReady, 5));
        auto& device = *App::m_PlayerLocalProfile;
        auto& profile = *App::m_PlayerProfile;
        device.discordShown = row.discordShown;
        device.facebookShown = row.facebookShown;
        device.instagramShown = row.instagramShown;
        profile._FBFollow = profile._InstaFollow = profile._discordFollow = profile._xFollow =
            row.allFollowed;
        // The manager's working queue and the order kept in the profile are set alike. The
        // got-item row relies on this, as it expects the kept order to come through unchanged.
        Offers().interstitialQueue.assign(row.queue.begin(), row.queue.end());
        device.interstitialQueueOrder = row.queue;
        if (row.gotItemOpen) {
            auto registry = Nilo::ReferenceHolder::Instance();
            registry->OpenPopup(registry->_GotItemAnimation->_ObjToDeactivate.get(), true, 1);
            run.StepSeconds(0.2);
        }
        // Drops what the start-up logged, so the text looked for below can only come from this
        // pick.
        run.log().Clear();

        EXPECT_EQ(Offers().ShowNextInterstitial(), row.picked);
        EXPECT_EQ(device.interstitialQueueOrder, row.after);
        auto map = Nilo::MapController::Instance();
        // At most one key may be used, and none when nothing was picked. The null check comes
        // first because a string must not be built from a null pointer.
        for (const char* key : {"FB", "Insta", "Discord", "RVInter", "X"})
            EXPECT_EQ(map->WasKeyUsed(key), row.key && std::string(row.key) == key) << key;
        // A row without a text makes no claim about the log; it does not demand silence.
        if (row.logged) EXPECT_TRUE(run.log().Contains(row.logged));
        if (row.picked == Kind::Discord) EXPECT_TRUE(device.discordShown);
        if (row.picked == Kind::Facebook) EXPECT_TRUE(device.facebookShown);
    }
}

TEST_F(OffersRealGameTest, SessionsCountStartsAndResumesAndTheRateUsTurnComesFirst) {
    game.StartToHub();
    EXPECT_EQ(StoredSessions(), 1);
    // Reaching the hub for the first time picks nothing, so no order has been kept yet.
    EXPECT_EQ(App::m_PlayerLocalProfile->interstitialQueueOrder, std::vector<Kind>{});
    game.Quit();

    game.StartToHub();
    game.SkipMapPresentations();
    // The count lives in the preferences and so carries over from the run that was quit: 1 becomes
    // 2.
    EXPECT_EQ(StoredSessions(), 2);
    // Coming back from the background counts as a session of its own, without a restart: 2 becomes
    // 3.
    game.host().GoToBackground();
    game.Step();
    game.host().ReturnFromBackground();
    game.Step();
    EXPECT_EQ(StoredSessions(), 3);
    Arrive(game);  // three sessions, but nothing won in this run
    auto map = Nilo::MapController::Instance();
    EXPECT_FALSE(map->WasKeyUsed("RateUs"));
    EXPECT_FALSE(Showing(kSocialPanel));

    // With three sessions counted, a single win is enough for the next arrival to present
    // something.
    Nilo::UserFunctions::_GamesWonPerSession = 1;
    Arrive(game);
    EXPECT_TRUE(map->WasKeyUsed("RateUs"));
    EXPECT_FALSE(map->WasKeyUsed("Discord"));
    EXPECT_EQ(StoredSessions(), 3) << "the rate-us turn is no offer";
    game.StepSeconds(1);
    ASSERT_TRUE(Showing("PopupCanvas/PopupParent/RateUs"));
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/RateUs/Frame/Close"));
    // The fade goes away some time after the tap; the next arrival taps the hub again, so wait for
    // it to clear.
    EXPECT_TRUE(game.StepUntil([] { return !Showing("PopupCanvas/PopupParent/Fade"); }, 5));

    // The count was left at 3 by the rate-us turn, so this arrival can bring the first real offer,
    // which then sets it back to 0.
    Arrive(game);
    EXPECT_TRUE(map->WasKeyUsed("Discord"));
    EXPECT_EQ(StoredSessions(), 0);
    // The key is marked as used during the arrival, but the panel may need a moment longer to
    // appear.
    ASSERT_TRUE(game.StepUntil([] { return Showing(kSocialPanel); }, 2));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Join Nilo's club")) << game.VisibleTextList();
    EXPECT_FALSE(Nilo::MapDragCamera::Instance()->enabled()) << "no dragging under the panel";
    ASSERT_TRUE(game.ui().Tap(std::string(kSocialPanel) + "/Frame/Close"));
    EXPECT_TRUE(game.StepUntil([] { return !Showing("PopupCanvas/PopupParent/Fade"); }, 5));
    EXPECT_FALSE(Showing(kSocialPanel));
    EXPECT_TRUE(Nilo::MapDragCamera::Instance()->enabled());

    Arrive(game);  // one offer a session
    EXPECT_FALSE(Showing(kSocialPanel));
    // Closing the window ends the run, and what follows reads the stored record, so it shows that
    // the flag and the order were saved.
    game.CloseWindow();

    auto stored = testing_support::StoredLocalProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["discordShown"].get<bool>());
    const auto& order = (*stored)["interstitialQueueOrder"];
    // Discord was picked from the front of the four and moved to the back, which leaves Facebook
    // first for the next offer.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].get<std::string>(), "Facebook");
    EXPECT_EQ(order[3].get<std::string>(), "Discord");
}

TEST_F(OffersRealGameTest, AFollowPaysFiftyGoldNotesOnceAndSaysWelcome) {
    game.StartToHub();
    game.SkipMapPresentations();
    auto opener = std::make_shared<engine::services::FakeUrlOpener>();
    auto analytics = std::make_shared<engine::services::FakeProductAnalytics>();
    // Replaced only now, with the game already running, so the doubles record nothing from the
    // start-up.
    engine::services::ServiceDoors::Set(opener);
    engine::services::ServiceDoors::Set(analytics);
    Nilo::RemoteConfigValues.DiscordURL = "https://example.com/tambrel/chat";
    // The sum is compared with its value before the follow, so the test does not depend on what a
    // new player starts with.
    const int before = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    // Sets the conditions for an offer directly instead of playing through three sessions. The
    // rate-us popup is marked as shown because it would otherwise take this arrival's turn.
    Offers().sessionCount = 3;
    Nilo::UserFunctions::_GamesWonPerSession = 1;
    App::m_PlayerLocalProfile->rateUsShown = true;
    Arrive(game);
    ASSERT_TRUE(game.StepUntil([] { return Showing(kSocialPanel); }, 2));
    game.StepSeconds(1);
    const auto shown = analytics->EventsNamed("screen_interstitial");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].properties["type"], "discord");
    EXPECT_EQ(shown[0].properties["reward"], "currency");
    ASSERT_TRUE(game.TapText("Join")) << game.VisibleTextList();
    game.StepSeconds(0.2);
    ASSERT_FALSE(opener->opened.empty());
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), before) << "paid on the way back";
    // The reward waits for the player to leave and return; the step in between lets the game run a
    // frame while it is out of focus.
    game.LoseFocus();
    game.Step();
    game.GainFocus();
    game.StepSeconds(0.5);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), before + 50);
    // Set together with the payment. A second reward for the same page, further down, must then
    // leave the sum as it is.
    EXPECT_TRUE(App::m_PlayerProfile->_discordFollow);
    EXPECT_TRUE(game.SeesText("Welcome to the club!")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Join"));

    // The page opened again from elsewhere pays nothing more.
    Offers()._SocialPopup->Reward(Nilo::Enums::SocialLinkType::Discord);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), before + 50);
    game.StepSeconds(2);
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["_discordFollow"].get<bool>());
    // The default of -1 can't be mistaken for the expected sum, so a missing entry fails the
    // check.
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), before + 50);
}

}  // namespace
