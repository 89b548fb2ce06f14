/*
 * Hands small JSON objects to ApplyFetched and reads the settings' fields back, with no game or
 * network running. Tests that ask what a value turns into go through one helper that applies a
 * fetch to newly built settings. The two that ask whether old values are put back fill the fields
 * with other values first and call ApplyFetched themselves. Together they pin down the rule that a
 * fetch leaves each checked field either with a usable fetched value or with a built-in or clamped
 * one.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/system/Log.h"
#include "services/RemoteConfigValues.h"

using engine::services::RemoteSettings;
using Nilo::RemoteSettingValues;
using Nilo::Enums::GameCategories;
using Json = nlohmann::ordered_json;

namespace {

// Starts from untouched settings on each call, so one fetch cannot colour the next. A built-in
// result here does not tell a field that was reset from one that was left alone.
RemoteSettingValues Applied(Json values) {
    RemoteSettingValues settings;
    settings.ApplyFetched(RemoteSettings(std::move(values)));
    return settings;
}

TEST(RemoteConfigValuesTest, AFetchWithoutKeysGivesTheBuiltInValues) {
    RemoteSettingValues changed;
    // These values all differ from the built-in ones, so a field that the apply skipped would
    // show: the hint cost would still be 7 instead of 100.
    changed.SingleHintSilverNoteCost = 7;
    changed.NumberOfSecondsToDelayInterstitialAd = 3;
    changed.rv_inter_is_reward = false;
    changed.GameCategories = {GameCategories::FrogGames};
    changed.IapShopJson = R"({"free":[]})";
    changed.ApplyFetched(RemoteSettings(Json::object()));

    // Never goes through a fetch, so the lists can be compared with it without writing their order
    // out again here.
    const RemoteSettingValues builtIn;
    EXPECT_EQ(changed.SingleHintSilverNoteCost, 100);
    EXPECT_EQ(changed.GoldNoteRewardFor7Letters, 30);
    EXPECT_FLOAT_EQ(changed.NumberOfSecondsToDelayInterstitialAd, 240);
    EXPECT_TRUE(changed.rv_inter_is_reward);
    // The casual games stay first: the order of a fetch without the key is the built-in one.
    EXPECT_EQ(changed.GameCategories, builtIn.GameCategories);
    // The fallback is the text of an empty object, not an empty text, so it still parses as JSON.
    EXPECT_EQ(changed.IapShopJson, "{}");
    EXPECT_EQ(changed.DiscordURL, RemoteSettingValues::FetchedDiscordURLDefault);
    EXPECT_EQ(changed.InternalSurveyURL, RemoteSettingValues::FetchedInternalSurveyURLDefault);
    EXPECT_EQ(changed.MainGameOrder, builtIn.MainGameOrder);
}

TEST(RemoteConfigValuesTest, FetchedValuesArriveWithTheirTypes) {
    // Keys and members often have different names: games_to_delay_ads fills
    // NumberOfGamesToDelayAdsForNewUsers. Renaming a member must leave its key as it is. The shop
    // arrives as a text that itself holds JSON, and is expected back unchanged.
    const auto settings = Applied({{"games_to_delay_ads", 2},
                                   {"interstitial_ad_timer", 90.5},
                                   {"rv_inter_is_reward", false},
                                   {"GoldNoteRewardFor3Letters", 12},
                                   {"ClosetSetDiscountPercent", 35},
                                   {"discord_url", "https://chat.example.org/invite"},
                                   {"shop_iap", R"({"free":[{"bundle_id":"a"}]})"}});
    EXPECT_EQ(settings.NumberOfGamesToDelayAdsForNewUsers, 2);
    EXPECT_FLOAT_EQ(settings.NumberOfSecondsToDelayInterstitialAd, 90.5f);
    EXPECT_FALSE(settings.rv_inter_is_reward);
    EXPECT_EQ(settings.GoldNoteRewardFor3Letters, 12);
    EXPECT_EQ(settings.ClosetSetDiscountPercent, 35);
    EXPECT_EQ(settings.DiscordURL, "https://chat.example.org/invite");
    EXPECT_EQ(settings.IapShopJson, R"({"free":[{"bundle_id":"a"}]})");
}

// Values the game cannot use never reach it: a wrong type gives the built-in value, a number
// out of range the nearest one in range. A negative price must not pay the player.
TEST(RemoteConfigValuesTest, UnusableValuesAreReplacedOrClamped) {
    struct Case {
        const char* key;
        Json value;
        // A pointer to member lets one table reach many fields, but only int ones; the float timer
        // and the bool are checked after the loop.
        int RemoteSettingValues::*member;
        int expected;
    };
    // The lower limit depends on the setting: -100 for a price becomes 0, while 0 for
    // MultiHintRevealNumber becomes 1. A fraction is a wrong type and is not rounded, so 12.5
    // gives the built-in 200, and true gives 0 rather than 1.
    const Case cases[] = {
        {"SingleHintSilverNoteCost", -100, &RemoteSettingValues::SingleHintSilverNoteCost, 0},
        {"MultiHintSilverNoteCost", "cheap", &RemoteSettingValues::MultiHintSilverNoteCost, 300},
        {"BullseyeHintSilverNoteCost", 12.5, &RemoteSettingValues::BullseyeHintSilverNoteCost, 200},
        {"DailyPhraseReward", 2'000'000'000, &RemoteSettingValues::DailyPhraseReward, 100'000},
        {"ExtraWordCoinMultipler", -1, &RemoteSettingValues::ExtraWordCoinMultipler, 0},
        {"rv_inter_reward_amount", -50, &RemoteSettingValues::rv_inter_reward_amount, 0},
        {"ClosetSetDiscountPercent", 150, &RemoteSettingValues::ClosetSetDiscountPercent, 100},
        {"MultiHintRevealNumber", 0, &RemoteSettingValues::MultiHintRevealNumber, 1},
        {"LevelToRevealMultiHint", -3, &RemoteSettingValues::LevelToRevealMultiHint, 1},
        {"StartingGoldNotes", true, &RemoteSettingValues::StartingGoldNotes, 0},
        {"StartingTickets", 99'999, &RemoteSettingValues::StartingTickets, 1'000},
        {"games_to_delay_ads", 0, &RemoteSettingValues::NumberOfGamesToDelayAdsForNewUsers, 1},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so a warning from an earlier row cannot satisfy this one.
        engine::LogCapture log;
        const auto settings = Applied({{c.key, c.value}});
        EXPECT_EQ(settings.*c.member, c.expected) << c.key << " = " << c.value.dump();
        // Replacing and clamping both have to leave a warning that names the key.
        EXPECT_TRUE(log.Contains(c.key, engine::LogLevel::Warning)) << c.key;
    }

    // The timer is held between 30 and 86,400. Zero is a number, so it is raised to 30, while a
    // text is a wrong type and gives the built-in 240.
    EXPECT_FLOAT_EQ(Applied({{"interstitial_ad_timer", -30}}).NumberOfSecondsToDelayInterstitialAd, 30);
    EXPECT_FLOAT_EQ(Applied({{"interstitial_ad_timer", 0}}).NumberOfSecondsToDelayInterstitialAd, 30);
    EXPECT_FLOAT_EQ(Applied({{"interstitial_ad_timer", 1e9}}).NumberOfSecondsToDelayInterstitialAd, 86'400);
    EXPECT_FLOAT_EQ(Applied({{"interstitial_ad_timer", "soon"}}).NumberOfSecondsToDelayInterstitialAd, 240);
    // A number is not read as a bool: 0 leaves the built-in true.
    EXPECT_TRUE(Applied({{"rv_inter_is_reward", 0}}).rv_inter_is_reward);
}

TEST(RemoteConfigValuesTest, OnlyWebAddressesAreTakenAsLinks) {
    // Besides the foreign schemes, this covers web addresses with no host after the slashes and
    // one with a space in it.
    for (const char* link :
         {"javascript:alert(1)", "file:///etc/passwd", "mailto:team@example.com", "https://", "https:///etc",
          "ftp://example.com", "https://example.com/a b", "intent://scan#Intent;end"}) {
        const auto settings = Applied({{"discord_url", link}, {"internal_survey_url", link}});
        EXPECT_EQ(settings.DiscordURL, RemoteSettingValues::FetchedDiscordURLDefault) << link;
        EXPECT_EQ(settings.InternalSurveyURL, RemoteSettingValues::FetchedInternalSurveyURLDefault) << link;
    }
    // The scheme is matched in either case, and the address is kept as it was written.
    EXPECT_EQ(Applied({{"internal_survey_url", "HTTP://example.com/survey?id=3"}}).InternalSurveyURL,
              "HTTP://example.com/survey?id=3");
    EXPECT_EQ(Applied({{"discord_url", 42}}).DiscordURL, RemoteSettingValues::FetchedDiscordURLDefault);
}

TEST(RemoteConfigValuesTest, TheCategoryOrderKeepsTheCategoriesItNames) {
    using C = GameCategories;
    const std::vector<C> builtIn = RemoteSettingValues{}.GameCategories;
    struct Case {
        Json value;
        std::vector<C> expected;
    };
    // Entries may be names, numbers or numbers in a text: "2", "1", 0 gives FrogGames, WordGames,
    // KitchenGames. CasualGames, unknown numbers and names in the wrong case are dropped, and
    // categories left out are not added at the end. If nothing usable remains, the whole built-in
    // order comes back.
    const Case cases[] = {
        {R"({"GameCategoryOrder":["FrogGames","KitchenGames"]})", {C::FrogGames, C::KitchenGames}},
        {R"({"GameCategoryOrder":["CasualGames","WordGames"]})", {C::WordGames}},
        {R"({"GameCategoryOrder":["2","1",0]})", {C::FrogGames, C::WordGames, C::KitchenGames}},
        {R"({"GameCategoryOrder":["7","wordgames",-1,"WordGames"]})", {C::WordGames}},
        {Json::parse(R"({"GameCategoryOrder":["WordGames","FrogGames"]})"), {C::WordGames, C::FrogGames}},
        {R"({"GameCategoryOrder":["CasualGames"]})", builtIn},
        {R"({"GameCategoryOrder":[]})", builtIn},
        {R"({"Order":["WordGames"]})", builtIn},
        {"WordGames first", builtIn},
        {5, builtIn},
    };
    for (const auto& c : cases) {
        RemoteSettingValues settings;
        // Starts from an order that is not the built-in one, so the rows expecting the built-in
        // order prove a reset.
        settings.GameCategories = {C::FrogGames};
        settings.ApplyFetched(RemoteSettings(Json{{"game_category_order", c.value}}));
        EXPECT_EQ(settings.GameCategories, c.expected) << c.value.dump();
    }
}

// One broken setting must not cost the others: the apply reads on past it.
TEST(RemoteConfigValuesTest, TextThatIsNoJsonFallsBackWithoutStoppingTheRest) {
    // The first text breaks off in the middle of its list and the second is not JSON at all. An
    // exception escaping from either parse would fail the test before the two good numbers are
    // checked.
    const auto settings = Applied({{"game_category_order", "{\"GameCategoryOrder\":["},
                                   {"shop_iap", "free: none"},
                                   {"DailyPhraseReward", 75},
                                   {"game_plays_before_ad", 3}});
    EXPECT_EQ(settings.GameCategories, RemoteSettingValues{}.GameCategories);
    EXPECT_EQ(settings.IapShopJson, "{}");
    EXPECT_EQ(settings.DailyPhraseReward, 75);
    EXPECT_EQ(settings.game_plays_before_ad, 3);

    // The shop must be an object at the top, so a list is refused. An object sent as JSON instead
    // of text is accepted and stored as its compact text.
    EXPECT_EQ(Applied({{"shop_iap", Json::array({1, 2})}}).IapShopJson, "{}");
    EXPECT_EQ(Applied({{"shop_iap", Json{{"free", Json::array()}}}}).IapShopJson, R"({"free":[]})");
}

}  // namespace
