/*
 * The tests call the local analytics, attribution and app services and then read back the files
 * they write, one JSON object per line. Nothing is stepped or awaited, and the files are read
 * while the services are still alive, so each call has to have its line on disk by the time it
 * returns. Line indexes follow call order, with the set-up call first where it writes a line.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/services/LocalAppServices.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalProductAnalytics.h"
#include "support/TempDir.h"

using namespace engine::services;
using Json = nlohmann::ordered_json;

namespace {

// Json::parse throws on a line that is not complete JSON, so a half-written or blank line fails
// the test by itself.
std::vector<Json> Lines(const std::filesystem::path& file) {
    std::vector<Json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

// Reads the raw text, so a search for a secret covers the whole file and not just the fields a
// test knows about.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LocalAnalyticsTest : public ::testing::Test {
protected:
    testing_support::TempDir data;
};

TEST_F(LocalAnalyticsTest, EachCallIsOneJsonLineWithPropertiesInTheCallersOrder) {
    LocalProductAnalytics analytics(data.path());
    analytics.Initialize({"0123456789abcdef0123456789abcdef", false, true});
    // The keys are deliberately not in alphabetical order. Json is ordered_json here; the default
    // nlohmann type would sort them to alpha, mid, zeta and hide a lost order.
    Json properties = {{"zeta", 1}, {"alpha", "two"}, {"mid", true}};
    analytics.LogEvent("open_shop", properties);
    analytics.SetUserProperties({{"GOLD_NOTES", 120}});
    analytics.SetUserId("player-1");

    auto lines = Lines(analytics.file());
    // Initialize writes a line too, so LogEvent is at index 1 and SetUserId at index 3.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["call"], "LogEvent");
    EXPECT_EQ(lines[1]["name"], "open_shop");
    EXPECT_EQ(lines[1]["properties"].dump(), properties.dump()) << "order kept";
    EXPECT_TRUE(lines[1].contains("time"));
    EXPECT_EQ(lines[3]["userId"], "player-1");
    // Looks for the first half of the key, so a shortened copy would be found as well.
    EXPECT_EQ(Text(analytics.file()).find("0123456789abcdef"), std::string::npos)
        << "the API key is never written";
}

TEST_F(LocalAnalyticsTest, AttributionLinesCarryParametersButNoToken) {
    LocalAttribution attribution(data.path());
    attribution.Start({"apptoken1234", "production"});
    AttributionEvent event{"tok123", {}};
    event.AddCallbackParameter("game", "word_puzzles");
    event.AddCallbackParameter("game_level", "0");
    attribution.TrackEvent(event);
    attribution.TrackAdRevenue(
        {Attribution::kAdRevenueSourceMediation, 0.015, "USD", "Net", "unit", "REWARDED_X"});

    auto lines = Lines(attribution.file());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["callbackParameters"].dump(), R"({"game":"word_puzzles","game_level":"0"})");
    EXPECT_EQ(lines[2]["placement"], "REWARDED_X");
    const std::string text = Text(attribution.file());
    EXPECT_EQ(text.find("apptoken1234"), std::string::npos);
    EXPECT_EQ(text.find("tok123"), std::string::npos);
}

TEST_F(LocalAnalyticsTest, AppServicesDropEventsUntilCollectionIsOnButKeepCrashLines) {
    LocalAppServices app(data.path());
    // Collection is still off at this point, so this event must leave no line.
    app.LogEvent(AppServices::kEventEarnVirtualCurrency, {{AppServices::kParameterValue, 5}});
    app.CrashLog("network : dsp : INTER : creative : placement");
    app.SetAnalyticsCollectionEnabled(true);
    app.LogEvent(
        AppServices::kEventSpendVirtualCurrency,
        {{AppServices::kParameterValue, 3}, {AppServices::kParameterVirtualCurrencyName, "gold_notes"}});
    app.SetCrashKey("Net", "Dsp");

    auto lines = Lines(app.file());
    // Five calls give four lines: the crash log, the switch, the second event and the crash key.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "CrashLog");
    EXPECT_EQ(lines[2]["name"], "spend_virtual_currency");
    EXPECT_EQ(lines[2]["parameters"]["virtual_currency_name"], "gold_notes");
    EXPECT_EQ(lines[3]["key"], "Net");
}

}  // namespace
