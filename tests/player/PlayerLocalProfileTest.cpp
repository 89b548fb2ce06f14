/*
 * Pins down the JSON text that PlayerLocalProfile writes and how it reads text that is odd, old or
 * damaged. The fixture tests compare dumped text with a fixed string, send a filled record through
 * write and read, and check the hand-change event and the ad counts. The table of read cases runs
 * through a parameterised suite, where each row pairs an input with a check on the resulting
 * record. Both fixtures hold a world built from the same instant and a one-hour offset, so dates
 * come out the same on each run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/PlayerLocalProfile.h"
#include "player/RecordTestSupport.h"

namespace {

using namespace Nilo;
using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::TimeSpan;
using Enums::GachaponGames;
using Enums::ShopInterstitials;

const DateTime kNow(2026, 3, 14, 9, 26, 53, 500, DateTimeKind::Utc);

// Compared as a whole string, so key order matters as much as the values. The three date fields
// used further down have no key here: an unset date is left out, not written as null.
const std::string kNewDeviceProfileText =
    R"({"firstGacha":true,"_ClosetVersion":0,"_MapVisits":0,"_BalloonsShown":0,"_GameCenter":false,)"
    R"("_StreakAwardPending":false,"_RightHanded":true,"facebookShown":false,"discordShown":false,)"
    R"("rateUsShown":false,"instagramShown":false,"xShown":false,"freeBonusDone":false,"newLilypadJump":false,)"
    R"("_WordSearchOpacity":0.5,"studioMiniPlayerShuffle":false,"_LastMapLocation":"BobaShop",)"
    R"("interstitialQueueOrder":[],"gachaQueueOrder":[],"_AdCounts":{},"_CookingUnlocksShown":{},)"
    R"("_CustomerUnlocksShown":{}})";

class PlayerLocalProfileTest : public ::testing::Test {
protected:
    records_test::FixedWorld world{kNow, TimeSpan::FromHours(1)};
};

TEST_F(PlayerLocalProfileTest, ANewRecordWritesEveryDefaultInOrder) {
    EXPECT_EQ(engine::Json::Dump(PlayerLocalProfile().Serialize()), kNewDeviceProfileText);
}

// Most fields get a value other than their default, so one lost in reading would fall back to its
// default and change the second text.
TEST_F(PlayerLocalProfileTest, ARichRecordReadsBackToTheSameText) {
    PlayerLocalProfile original;
    original.firstGacha = false;
    original._ClosetVersion = 1;
    original._MapVisits = 12;
    original.SetRightHanded(false);
    original.rateUsShown = true;
    original._WordSearchOpacity = 0.35f;
    original._LastMapLocation = Enums::MapLocations::Greenhouse;
    original.interstitialQueueOrder = {ShopInterstitials::X, ShopInterstitials::RV_Interstitial};
    original.gachaQueueOrder = {GachaponGames::WishingTree, GachaponGames::LuckyBox};
    original.SetAdCount("watch_ads_hint_pack", 2);
    original.SetAdCount("watch_ads_streak_song", 0);
    original._CookingUnlocksShown.Set(ContainerType::Tea_Thai, true);
    original._CookingUnlocksShown.Set(ContainerType::Milk, false);
    original._CustomerUnlocksShown.Set("customer_fox", true);
    // Only one of the two streak dates is set, so the round trip covers a present date and an
    // absent one.
    original._DayStreakCompletedShownToday = engine::Clock::LocalNow();
    original._RateUsShownTime = DateTime(2025, 12, 24, 18, 30, 0, 0, DateTimeKind::Local);
    const std::string written = engine::Json::Dump(original.Serialize());

    PlayerLocalProfile read;
    // Created after the writing, so the counts below concern the read alone.
    engine::LogCapture log;
    read.DeserializeText(written);

    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(engine::Json::Dump(read.Serialize()), written);
    // Equal texts can't reveal a field that is dropped on both writes, so the dates are also
    // compared directly.
    EXPECT_EQ(read._DayStreakCompletedShownToday, original._DayStreakCompletedShownToday);
    EXPECT_FALSE(read._StreakCompletedShownToday);
    // A Local time is written with the world's offset: 18:30 becomes 18:30:00.0000000+01:00, with
    // seven fractional digits.
    EXPECT_NE(written.find(R"("_RateUsShownTime":"2025-12-24T18:30:00.0000000+01:00")"), std::string::npos);
}

// Of four changes or attempts, one raises the event. Setting true matches the default, the first
// false is a real change, the second false repeats it, and the read turns the hand back to true
// without raising anything.
TEST_F(PlayerLocalProfileTest, TheHandChangeEventFiresOnlyOnAChange) {
    std::vector<bool> raised;
    // The event is static and the lambda refers to the local vector, so the subscription is
    // declared after the vector and destroyed before it.
    auto subscription =
        PlayerLocalProfile::OnRightHandedChanged.Subscribe([&](bool right) { raised.push_back(right); });
    PlayerLocalProfile profile;

    profile.SetRightHanded(true);
    profile.SetRightHanded(false);
    profile.SetRightHanded(false);
    profile.Deserialize(engine::Json::Parse(R"({"_RightHanded":true})").value);

    EXPECT_EQ(raised, std::vector<bool>{false});
    EXPECT_TRUE(profile.RightHanded());
}

TEST_F(PlayerLocalProfileTest, AnAdCountIsZeroUntilSetAndAskingAddsNothing) {
    PlayerLocalProfile profile;
    EXPECT_EQ(profile.GetAdCount("watch_ads_hint_pack"), 0);
    EXPECT_TRUE(profile._AdCounts.empty());
    profile.SetAdCount("watch_ads_hint_pack", 2);
    // A second set replaces the count: 2 and then 3 gives 3, not 5, under a single key.
    profile.SetAdCount("watch_ads_hint_pack", 3);
    EXPECT_EQ(profile.GetAdCount("watch_ads_hint_pack"), 3);
    EXPECT_EQ(profile._AdCounts.size(), 1u);
}

using ReadCase = records_test::ReadCase<PlayerLocalProfile>;

// Comparing the full text catches a failed read that changed some field before giving up.
void KeepsEveryDefault(const PlayerLocalProfile& p) {
    EXPECT_EQ(engine::Json::Dump(p.Serialize()), kNewDeviceProfileText);
}

// Each row has a name, the input text, a check and, in some rows, message text that goes with the
// read. The name becomes part of the test name, so it must be unique and hold only characters
// gtest accepts there.
const ReadCase kReadCases[] = {
    {"EmptyText", "", KeepsEveryDefault},
    {"BlankText", "  \n", KeepsEveryDefault},
    {"NullText", "null", KeepsEveryDefault},
    {"NoJson", "{\"firstGacha\":", KeepsEveryDefault, "is no JSON"},
    {"UnknownKeys", R"({"_Theme":"dark","_MapVisits":3})",
     [](const PlayerLocalProfile& p) { EXPECT_EQ(p._MapVisits, 3); }},
    {"TheOldLuckyDipIsTheLuckyBox", R"({"gachaQueueOrder":["LuckyDip","GrassBelt"]})",
     [](const PlayerLocalProfile& p) {
         // The old name draws a warning but still fills its slot, so the queue has two entries in
         // the input's order.
         EXPECT_EQ(p.gachaQueueOrder, (std::vector{GachaponGames::LuckyBox, GachaponGames::GrassBelt}));
     },
     R"(Warning: '"LuckyDip"' is not a valid Enums.GachaponGames value.)"},
    {"AnEmptyQueue", R"({"interstitialQueueOrder":[]})",
     [](const PlayerLocalProfile& p) { EXPECT_TRUE(p.interstitialQueueOrder.empty()); }},
    {"AQueueThatIsAnObject", R"({"interstitialQueueOrder":{"0":"X"}})",
     [](const PlayerLocalProfile& p) { EXPECT_TRUE(p.interstitialQueueOrder.empty()); }},
    {"BadQueueEntriesAreSkipped", R"({"interstitialQueueOrder":["Facebook","TikTok",9,"x"]})",
     [](const PlayerLocalProfile& p) {
         // Four entries become two. RV_Interstitial doesn't occur in the input, so the result is
         // not a plain filter of it, and lower-case x does not come out as X.
         EXPECT_EQ(p.interstitialQueueOrder,
                   (std::vector{ShopInterstitials::Facebook, ShopInterstitials::RV_Interstitial}));
     },
     R"(Warning: '"TikTok"' is not a valid Enums.ShopInterstitials value.)"},
    {"AnUnknownPlace", R"({"_LastMapLocation":"Moon"})",
     [](const PlayerLocalProfile& p) { EXPECT_EQ(p._LastMapLocation, Enums::MapLocations::BobaShop); },
     "Moon"},
    {"AKnownPlace", R"({"_LastMapLocation":"Library"})",
     [](const PlayerLocalProfile& p) { EXPECT_EQ(p._LastMapLocation, Enums::MapLocations::Library); }},
    {"AdCountsAreNumbersOnly", R"({"_AdCounts":{"a":"3","b":3}})",
     [](const PlayerLocalProfile& p) {
         // The quoted "3" is dropped here, although plain number fields accept numbers as text, as
         // the last row shows.
         EXPECT_EQ(p._AdCounts.size(), 1u);
         EXPECT_EQ(p.GetAdCount("b"), 3);
     },
     "skipped"},
    {"NoticesByContainerName", R"({"_CookingUnlocksShown":{"Milk":true,"Oven":true,"Cups":"yes"}})",
     [](const PlayerLocalProfile& p) {
         // A size of one proves that neither Oven nor the text value of Cups left an entry.
         EXPECT_EQ(p._CookingUnlocksShown.size(), 1u);
         EXPECT_TRUE(p._CookingUnlocksShown.Get(ContainerType::Milk));
     },
     "skipped"},
    {"ADateInAnotherStandardForm", R"({"_RateUsShownTime":"2026-03-01 08:00:00"})",
     [](const PlayerLocalProfile& p) {
         // Text without an offset is taken as local time, so 08:00 stays 08:00.
         EXPECT_EQ(p._RateUsShownTime, DateTime(2026, 3, 1, 8, 0, 0, 0, DateTimeKind::Local));
     }},
    {"AnUnreadableDate", R"({"_StreakCompletedShownToday":"today","_MapVisits":2})",
     [](const PlayerLocalProfile& p) {
         // A bad date leaves the optional empty and does not stop the fields after it from being
         // read.
         EXPECT_FALSE(p._StreakCompletedShownToday);
         EXPECT_EQ(p._MapVisits, 2);
     },
     "is no date"},
    {"NumbersAsText", R"({"_BalloonsShown":"4","_WordSearchOpacity":"0.8"})",
     [](const PlayerLocalProfile& p) {
         EXPECT_EQ(p._BalloonsShown, 4);
         // The comparison is exact, so the text must convert to the very float that 0.8f denotes.
         EXPECT_EQ(p._WordSearchOpacity, 0.8f);
     }},
};

// TEST_P needs a fixture derived from TestWithParam, hence a second class. Each row gets a new
// instance and so a new world.
class PlayerLocalProfileReadTest : public ::testing::TestWithParam<ReadCase> {
protected:
    records_test::FixedWorld world{kNow, TimeSpan::FromHours(1)};
};

TEST_P(PlayerLocalProfileReadTest, ReadsWhatItCanAndKeepsTheRest) {
    records_test::ExpectReads(GetParam());
}

// Names each case after its row, so a failure ends in /EmptyText instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerLocalProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
