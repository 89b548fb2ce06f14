/*
 * Checks which properties an analytics event carries, in which order, and which outside service
 * receives it. The fixture puts recording doubles behind the service doors and then creates the
 * application object, without which no event is sent. Each test calls the static logging functions
 * or shows a view component, then reads what the doubles recorded. A player profile is loaded only
 * by the tests that need one, because the set of default properties grows with it.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "hub/ambience/DayNightCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeAttribution.h"
#include "platform/services/FakeHaptics.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/FakeSocialLogin.h"
#include "platform/services/ServiceDoors.h"
#include "platform/services/ServiceSettings.h"
#include "player/PlayerProfile.h"
#include "services/AnalyticObjectView.h"
#include "services/Analytics.h"
#include "services/AnalyticsScreenView.h"
#include "services/PushTagEvents.h"
#include "services/RemoteConfigValues.h"
#include "support/EngineTest.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace {

using engine::JsonValue;
using Doors = engine::services::ServiceDoors;
using Nilo::Enums::MainGames;
using ::Services::Analytics::Analytics;

// Returns the keys in the order they are stored, so comparing the result with a list checks the
// order of the properties as well as their presence.
std::vector<std::string> Keys(const JsonValue& properties) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties.items()) keys.push_back(key);
    return keys;
}

// The order counts: these five are expected as one block directly after the caller's own
// properties, with or without a profile.
const std::vector<std::string> kRemoteDefaults{"games_to_delay_ads", "experiment_rv_inter_is_reward",
                                               "experiment_rv_inter_reward_amount",
                                               "experiment_no_ads_counter", "experiment_game_category_order"};

class AnalyticsTest : public testing_support::EngineTest {
protected:
    AnalyticsTest() {
        // The doubles and settings go in before the application object is created at the end, so
        // its start-up already meets them.
        Doors::Set(analytics);
        Doors::Set(attribution);
        Doors::Set(appServices);
        engine::services::ServiceSettings settings;
        // The two tokens differ so that the attribution events of a game's start and end can be
        // told apart.
        settings.Set("attribution_game_start_token", "gstart");
        settings.Set("attribution_game_end_token", "gend01");
        Doors::Set(settings);
        Doors::Set(std::make_shared<engine::services::FakeSocialLogin>());
        Doors::Set(std::make_shared<engine::services::FakeHaptics>());
        engine::GameObject::Create("App")->AddComponent<Nilo::App>();
    }

    // The values differ from one another, so a property filled from the wrong field shows up.
    // Games left out here, such as the daily phrase, have no entry at all and test the fallback.
    void LoadProfile() {
        auto profile = std::make_shared<Nilo::PlayerProfile>();
        profile->_MainGameData.Set(MainGames::WordPuzzles, {12});
        profile->_MainGameData.Set(MainGames::WordSearch, {4});
        profile->_TotalWordGamesWon = 16;
        profile->_LuckyBox.Opened = 2;
        profile->_User.Username = "Lily";
        Nilo::App::m_PlayerProfile = profile;
    }

    // The bounds-checked access makes a missing event fail with an exception instead of reading
    // past the end.
    const JsonValue& Sent(std::size_t i = 0) const { return analytics->events.at(i).properties; }

    // Shared with the service doors, so the test sees what the code under test records. Member
    // initializers run before the constructor body, which can therefore already hand these over.
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    std::shared_ptr<engine::services::FakeAttribution> attribution =
        std::make_shared<engine::services::FakeAttribution>();
    std::shared_ptr<engine::services::FakeAppServices> appServices =
        std::make_shared<engine::services::FakeAppServices>();
};

TEST_F(AnalyticsTest, WithoutTheApplicationObjectNothingIsSent) {
    // Destroyed at once rather than at the end of a frame, so the very next call already finds no
    // application object.
    engine::DestroyImmediate(Nilo::App::inst->gameObject());
    Analytics::LogEvent("open_shop");
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(AnalyticsTest, BeforeTheProfileLoadsOnlyTheDefaultsThatDoNotNeedItAreAdded) {
    // Written with capitals and a space on purpose: the event must arrive as "open_shop".
    Analytics::LogEvent("Open Shop");

    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "open_shop");
    // The list is complete, so the properties taken from the profile must be absent here, not sent
    // as zero or empty.
    auto expected = kRemoteDefaults;
    expected.push_back("time_of_day");
    EXPECT_EQ(Keys(Sent()), expected);
    EXPECT_EQ(Sent()["games_to_delay_ads"], 5);
    EXPECT_EQ(Sent()["experiment_rv_inter_is_reward"], true);
    EXPECT_EQ(Sent()["experiment_game_category_order"], "KitchenGames");
    // No day-night object exists in this test; the key is still sent, with an empty text.
    EXPECT_EQ(Sent()["time_of_day"], "");
    // An ordinary event stays out of attribution; the game start and end events do reach it.
    EXPECT_TRUE(attribution->events.empty());
}

TEST_F(AnalyticsTest, OnceTheProfileLoadsEveryDefaultFollowsTheCallersOwnInOrder) {
    LoadProfile();
    auto* cycle = engine::GameObject::Create("DayNight")->AddComponent<Nilo::DayNightCycle>();
    cycle->_CurrentCycle = Nilo::Enums::DayNightCycle::Sunset;

    Analytics::LogEventWithParams("screen_shop", {{"tab", "gifts"}});

    // The full order is the caller's one key, the five remote values, then fourteen more, twenty
    // in all. The time of day sits among the profile's entries although it does not need the
    // profile.
    std::vector<std::string> expected{"tab"};
    expected.insert(expected.end(), kRemoteDefaults.begin(), kRemoteDefaults.end());
    for (const char* key :
         {"word_puzzle_level", "word_search_level", "daily_phrase_level", "vodiriv_adiro_dedo_dorov_level",
          "frog_sling_level", "lilypad_jump_level", "time_of_day", "number_of_ordinary_box_redeemed",
          "number_of_lucky_box_redeemed", "total_word_games_won", "total_minigames_won",
          "total_kitchen_games_won", "total_frog_sling_games_won", "user_handle"})
        expected.push_back(key);
    EXPECT_EQ(Keys(Sent()), expected);
    EXPECT_EQ(Sent()["tab"], "gifts");
    EXPECT_EQ(Sent()["word_puzzle_level"], 12);
    // The loaded profile has no entry for this game, and a missing entry is sent as level 0 rather
    // than left out.
    EXPECT_EQ(Sent()["daily_phrase_level"], 0);
    EXPECT_EQ(Sent()["time_of_day"], "sunset");
    EXPECT_EQ(Sent()["number_of_lucky_box_redeemed"], 2);
    EXPECT_EQ(Sent()["total_word_games_won"], 16);
    EXPECT_EQ(Sent()["user_handle"], "Lily");
}

TEST_F(AnalyticsTest, WithTheStorybooksTheirPaintedPagesAndFinishedBooksJoinTheDefaults) {
    using Nilo::Collections::SketchState;
    LoadProfile();
    // Two painted pages in the first book and one in the second give 3 pages. Only the first book
    // has all its listed pages painted, so 1 book is finished; the page that is merely sketched
    // counts for neither number.
    auto& records = Nilo::App::m_PlayerProfile->CollectionsProgress;
    records.emplace_back(Nilo::Enums::CollectionName::Collection1).SketchesProgress = {
        {0, SketchState::Rendered}, {1, SketchState::Rendered}};
    records.emplace_back(Nilo::Enums::CollectionName::Collection2).SketchesProgress = {
        {0, SketchState::Rendered}, {1, SketchState::Sketched}};
    // The two collection properties depend on this object: the complete key list of the previous
    // test, which has no such object, does not contain them.
    engine::GameObject::Create("CollectionsManager")->AddComponent<Nilo::CollectionsManager>();

    Analytics::LogEvent("open_collection");

    EXPECT_EQ(Sent()["collection_pages_completed"], 3);
    EXPECT_EQ(Sent()["collections_completed"], 1);
}

TEST_F(AnalyticsTest, TheCallersEntriesWinAndTheCallersMapIsLeftAsItWas) {
    LoadProfile();
    // Both keys are also defaults, one from the profile (12 there, 99 here) and one from the
    // remote values, so each source has to give way to the caller.
    const JsonValue mine = {{"word_puzzle_level", 99}, {"experiment_no_ads_counter", "mine"}};
    Analytics::LogEventWithParams("hint", mine);

    // Still two entries: the defaults were added to a copy, not to the caller's map.
    EXPECT_EQ(mine.size(), 2u);
    EXPECT_EQ(Sent()["word_puzzle_level"], 99);
    EXPECT_EQ(Sent()["experiment_no_ads_counter"], "mine");
    // The caller's entries keep their leading places too; a default of the same name does not move
    // them to its own position.
    EXPECT_EQ(Keys(Sent())[0], "word_puzzle_level");
    EXPECT_EQ(Keys(Sent())[1], "experiment_no_ads_counter");
}

TEST_F(AnalyticsTest, AnEmptyCategoryOrderSendsAnEmptyText) {
    Nilo::RemoteConfigValues.GameCategories.clear();
    Analytics::LogEvent("open_shop");
    EXPECT_EQ(Sent()["experiment_game_category_order"], "");
}

TEST_F(AnalyticsTest, GameStartAndEndCarryTheLevelFromZeroAndReachAttribution) {
    // A level of -1 means no level and leaves the property out, while 0 is a real level and is
    // sent.
    Analytics::LogGameStart(MainGames::FrogSling, -1);
    Analytics::LogGameStart(MainGames::FrogSling, 0);
    Analytics::LogGameEnd(MainGames::WordPuzzles, 7);

    ASSERT_EQ(analytics->events.size(), 3u);
    EXPECT_EQ(analytics->events[0].name, "start_game");
    EXPECT_EQ(Sent(0)["game"], "frogsling");
    EXPECT_FALSE(Sent(0).contains("game_level"));
    EXPECT_EQ(Sent(1)["game_level"], 0);
    EXPECT_EQ(analytics->events[2].name, "end_game");

    ASSERT_EQ(attribution->events.size(), 3u);
    EXPECT_EQ(attribution->events[0].token, "gstart");
    EXPECT_EQ(attribution->events[2].token, "gend01");
    // Attribution gets the same properties in the same order, but as text: the level 0 becomes "0"
    // and true becomes "True" with a capital. Index 3 is the second remote value, after the game,
    // the level and the first remote value.
    const auto& parameters = attribution->events[1].callbackParameters;
    ASSERT_EQ(parameters.size(), Sent(1).size());
    EXPECT_EQ(parameters[0], (std::pair<std::string, std::string>{"game", "frogsling"}));
    EXPECT_EQ(parameters[1], (std::pair<std::string, std::string>{"game_level", "0"}));
    EXPECT_EQ(parameters[3], (std::pair<std::string, std::string>{"experiment_rv_inter_is_reward", "True"}));
}

TEST_F(AnalyticsTest, TheConvenienceEventsNameTheirProperties) {
    // An empty state is left out of the event instead of being sent as an empty text.
    Analytics::TapMapItem("school", "");
    Analytics::TapMapItem("shop", "locked");
    Analytics::FreeHintUsed("hint_single", true);
    Analytics::LogProgressGameBoarding("tutorial_finished");
    Analytics::LogLevelEnd(MainGames::WordSearch, 8);
    Analytics::LogLevelStart(MainGames::WordSearch, 8);

    // Six calls, five events: the level start at the end adds nothing here, while the level end
    // does.
    ASSERT_EQ(analytics->events.size(), 5u);
    EXPECT_EQ(Keys(Sent(0))[0], "item");
    EXPECT_FALSE(Sent(0).contains("state"));
    EXPECT_EQ(Sent(1)["state"], "locked");
    EXPECT_EQ(Sent(2)["free"], true);
    EXPECT_EQ(analytics->events[3].name, "progress_game_onboarding");
    EXPECT_EQ(Sent(3)["step"], "tutorial_finished");
    EXPECT_EQ(analytics->events[4].name, engine::services::AppServices::kEventLevelEnd);
    EXPECT_EQ(Sent(4)["wordsearch_level"], 8);
}

TEST_F(AnalyticsTest, CurrencyEventsGoOnlyToTheAppServicesOnceCollectionIsOn) {
    Step();  // the dependency check of the application object's start-up passes
    Analytics::LogGainedVirtualCurrency(Nilo::Enums::Currency::GOLD_NOTES, 40);
    Analytics::LogSpentVirtualCurrency(Nilo::Enums::Currency::CLOVER, 3);
    ::Services::Analytics::PushTagEvents::LogEvent("total_decorations_owned", 4);

    EXPECT_TRUE(analytics->events.empty());
    // Three calls, two events: the push tag reaches neither this list nor the product analytics.
    ASSERT_EQ(appServices->events.size(), 2u);
    EXPECT_EQ(appServices->events[0].name, engine::services::AppServices::kEventEarnVirtualCurrency);
    // The whole parameter set is compared, so none of the default properties may join a currency
    // event, and the currency's name is sent in lower case.
    EXPECT_EQ(appServices->events[0].parameters,
              (JsonValue{{"value", 40}, {"virtual_currency_name", "gold_notes"}}));
    EXPECT_EQ(appServices->events[1].name, engine::services::AppServices::kEventSpendVirtualCurrency);
}

TEST_F(AnalyticsTest, ViewComponentsReportTheirScreenWhenShown) {
    auto* shop = engine::GameObject::Create("Shop");
    // Kept inactive while the component is added and filled in, so it is shown for the first time
    // with its name and parameters in place.
    shop->SetActive(false);
    auto* view = shop->AddComponent<::Services::Analytics::AnalyticsScreenView>();
    view->analyticsName = "shop";
    view->parameters = {{"tab", "gifts"}};
    auto* unnamed = engine::GameObject::Create("Unnamed");
    unnamed->SetActive(false);
    unnamed->AddComponent<::Services::Analytics::AnalyticObjectView>();

    shop->SetActive(true);
    unnamed->SetActive(true);

    // Only the named view sends an event, with "screen_" put before its name. The other one logs a
    // warning that starts with its object's name.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "screen_shop");
    EXPECT_EQ(Keys(Sent())[0], "tab");
    EXPECT_TRUE(log.Contains("Unnamed Analytics name is null", engine::LogLevel::Warning));
}

}  // namespace
