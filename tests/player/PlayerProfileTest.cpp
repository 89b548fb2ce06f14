/*
 * Pins down the JSON text of PlayerProfile, the way it reads partial or damaged saves, and two
 * ProfileFunctions helpers. Writing is not passive: Serialize stamps the profile with a new id,
 * the version and the time, so the tests rely on a fixed clock and numbered ids to get repeatable
 * text. One builder supplies a well-filled profile for the round trip and the collection lookup.
 * The table of read cases goes through a parameterised suite, where each row checks what survived
 * the read and which values stayed at their defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "player/PlayerProfile.h"
#include "player/ProfileFunctions.h"
#include "player/RecordTestSupport.h"

namespace {

using namespace Nilo;
using engine::DateTime;
using engine::DateTimeKind;
using engine::LogLevel;
using engine::TimeSpan;
using Enums::Currency;
using Enums::MainGames;

// With the one-hour offset this is 10:26:53.5 local time on 14 March, so the next local midnight
// is 15 March 00:00, the _Midnight of a new profile.
const DateTime kNow(2026, 3, 14, 9, 26, 53, 500, DateTimeKind::Utc);

std::string Dump(const engine::JsonValue& json) {
    return engine::Json::Dump(json);
}

// A new profile, key by key in the order the record writes them.
const std::string kNewProfileText =
    R"({"_SaveVersion":8,"_SaveID":"00000000-0000-4000-8000-000000000001",)"
    R"("_SavedTimestamp":"2026-03-14T09:26:53.5000000Z","_Midnight":"03/15/2026 00:00:00",)"
    R"("_DailyGiftIndex":-1,"_DailyGiftClaimed":-1,"_Volume":1.0,"_SFXVolume":1.0,"_DictionaryOrder":1,)"
    R"("_GameLanguage":0,"_SelectedSong":"8d98a1e1-60cf-4ca8-af84-b2188f3f22aa","_IsNewAccount":true,)"
    R"("_GoldNoteTutorial":false,"_CloverTutorial":false,"_PhotoShareRewardClaimed":false,"_StudioTut":false,)"
    R"("_LibraryTut":false,"_ClawMachineTut":false,"_AdInformed":false,"_FBFollow":false,"_InstaFollow":false,)"
    R"("_xFollow":false,"_discordFollow":false,"_HapticsEnabled":false,"_HasRated":false,)"
    R"("_DailyPhraseTutorial":false,"_TotalDecorationsUnlocked":0,"_TotalGamesWon":0,"_TotalWordGamesWon":0,)"
    R"("_TotalKitchenGamesWon":0,"_TotalMiniGamesWon":0,"OrdinaryBox":{"Available":true,"Opened":0},)"
    R"("LuckyBox":{"Count":0,"Opened":0},"User":{"Username":"","Age":-1,"OfferedToSave":false},)"
    R"("NiloSkins":{"Outfit":"o_nilos_outfit","Hair":"h_pigtails","Shoe":"s_nilos_boots","Head":"none",)"
    R"("Hand":"none","Bag":"none"},"_GameTracker":{},)"
    R"("_SongsOwned":["8d98a1e1-60cf-4ca8-af84-b2188f3f22aa","db87ec6e-2ae9-4acc-ab35-759e752ea8ca",)"
    R"("8135eba8-3ccc-4f60-a232-e98039cc4933","c6aaf7aa-2028-438d-86a6-cdffd8eae1d9",)"
    R"("74ff99c5-e3a6-4077-bad6-3b4916e46d8e","bce6d2a8-8361-47bd-9590-000d06c033df",)"
    R"("139c4060-20e2-4d82-856b-987ab184a1a3","74775edf-cad2-4e33-a5d9-b80e01ee5d07",)"
    R"("eafbf636-79dd-48dd-844a-05f43702570c","01dd69fc-717e-4d67-b86a-262def8fd231",)"
    R"("02578e8c-3b30-4c12-acb7-fb2cdee73103","61af08ad-443e-4a4b-81e2-9eb681b306da",)"
    R"("6a3c20b6-f299-448a-84fc-2c1b75907b18","d1cb551f-7541-48fb-9d1e-0b752ddd30ef",)"
    R"("ef8a8c79-da2a-4d4f-af88-b72b7b2cdfa2","e3e809b2-e5c3-430e-8cfc-ddb4287d682c",)"
    R"("132e6f5f-d9db-4bc4-b740-70e2e86f89de"],)"
    R"("_ItemsOwned":["ca588953-92dc-4c47-b7e9-12e472674e3b","80c9aaa8-b8e3-4abc-ae04-caae5f66c124",)"
    R"("be66ea0d-277d-4f95-8ccc-217293852cb4"],)"
    R"("_PlayerEconomy":{"GOLD_NOTES":0,"CLOVER":0,"TICKETS":2},)"
    R"("_MainGameData":{"WordPuzzles":{"Level":0},"WordSearch":{"Level":0},"DailyPhrase":{"Level":0},)"
    R"("VodirivAdiro_Boba":{"Level":1},"FrogSling":{"Level":1},"LilypadJump":{"Level":1}},)"
    R"("CollectionsProgress":[]})";

// gtest builds a new fixture for each test, so the clock and the id numbering don't carry over.
// That is why two tests can both expect the id ending in 1.
class PlayerProfileTest : public ::testing::Test {
protected:
    // One hour east of UTC, so local and UTC times differ in every text.
    records_test::FixedWorld world{kNow, TimeSpan::FromHours(1)};
};

TEST_F(PlayerProfileTest, ANewProfileWritesEveryDefaultInOrder) {
    PlayerProfile profile;
    EXPECT_EQ(Dump(profile.Serialize()), kNewProfileText);
}

// Two writes of one unchanged profile differ in id and time. The stamps are also left in the
// profile's own fields, so those show the latest write, not the first.
TEST_F(PlayerProfileTest, WritingStampsTheRecordWithANewIdTheVersionAndTheTime) {
    PlayerProfile profile;
    const auto first = profile.Serialize();
    // Without this step both writes would carry the same time. Two seconds on, 09:26:53.5 becomes
    // 09:26:55.5.
    world.clock().Advance(TimeSpan::FromSeconds(2));
    const auto second = profile.Serialize();

    EXPECT_EQ(first["_SaveID"], "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(second["_SaveID"], "00000000-0000-4000-8000-000000000002");
    EXPECT_EQ(profile._SaveID, records_test::NumberedGuid(2));
    EXPECT_EQ(profile._SaveVersion, 8);
    EXPECT_EQ(profile.SavedTimestamp, kNow.AddSeconds(2));
    EXPECT_EQ(second["_SavedTimestamp"], "2026-03-14T09:26:55.5000000Z");
}

TEST_F(PlayerProfileTest, TheStartingBalancesAreThoseOfTheMoment) {
    // Clover is not given and starts at 0, while the 5 tickets take the place of the usual 2.
    PlayerProfile profile({.goldNotes = 250, .tickets = 5});
    EXPECT_EQ(Dump(profile.Serialize()["_PlayerEconomy"]), R"({"GOLD_NOTES":250,"CLOVER":0,"TICKETS":5})");
}

// Moves many fields off their defaults, so a field lost on the way through the text becomes
// visible. Both the round trip and the lookup by collection name start from this profile, so a
// change here affects both.
PlayerProfile RichProfile() {
    PlayerProfile profile;
    profile._Midnight = DateTime(2026, 3, 15, 0, 0, 0, 0, DateTimeKind::Local);
    profile._DailyGiftIndex = 3;
    profile._DailyGiftClaimed = 2;
    // 0.3 has no exact binary form, so it tests how precisely a float is written and read. The
    // 0.75 below is exact.
    profile._Volume = 0.3f;
    profile._SFXVolume = 0.75f;
    profile._DictionaryOrder = Enums::DictionaryOrder::Alphabetical;
    profile._GameLanguage = Language::pt_BR;
    profile._SelectedSong = "db87ec6e-2ae9-4acc-ab35-759e752ea8ca";
    profile._IsNewAccount = false;
    profile._GoldNoteTut = true;
    profile._xFollow = true;
    profile._DailyPhraseTutorial = true;
    profile._TotalGamesWon = 120;
    profile._TotalMiniGamesWon = 7;
    profile._OrdinaryBox = {false, 4};
    profile._LuckyBox = {3, 6};
    // The quotes need escaping in JSON and the cup is not ASCII, so the name tests both on the way
    // out and back.
    profile._User = {"Mira \"the\" Brave ☕", 9, true};
    profile._NiloSkins.Outfit = "o_bunny_set";
    profile._NiloSkins.Bag = "b_bunny_bag";
    profile._GameTracker.IncrementStat(StatType::GamesWonTotal);
    // 13.5 hours is 13 hours and 30 minutes, so a time span that is not in whole hours is covered
    // too.
    profile._GameTracker.IncrementStat(StatType::DailyWins, TimeSpan::FromHours(13.5));
    profile._GameTracker.IncrementStat(StatType::GamesWonAd);
    profile._SongsOwned.push_back("87149487-4bd3-4e8d-be4c-f84a13656bf9");
    profile._ItemsOwned.push_back("e4b6d5c7-f809-4a2b-9567-b1c2d3e4f5a6");
    // The place is stored empty first. Find then gives a pointer to the stored entry, so the
    // choices land in the profile; the pointer can be used unchecked because the key was set just
    // before.
    profile._PlayerDecorationData.Set("GardenDecorationController", {});
    profile._PlayerDecorationData.Find("GardenDecorationController")->_Decorations.Set("bench", "stone");
    profile._PlayerDecorationData.Find("GardenDecorationController")->_Decorations.Set("arch", "roses");
    profile._PlayerDecorationData.Set("TreehouseDecorationController", {});
    profile._PlayerDecorationData.Find("TreehouseDecorationController")
        ->_Decorations.Set("lantern", "firefly");
    // PENCIL is not among a new profile's balances, so this adds a key, while GOLD_NOTES below
    // replaces the starting 0.
    profile._PlayerEconomy.Set(Currency::PENCIL, 3);
    profile._PlayerEconomy.Set(Currency::GOLD_NOTES, 999);
    profile._PlayerHints.Set(Enums::Hint::Bullseye, 2);
    profile._PlayerHints.Set(Enums::Hint::Single, 1);
    // Only WordSearch changes; the other five games keep their starting levels.
    profile._MainGameData.Set(MainGames::WordSearch, {41});
    Collections::CollectionProgress progress(Enums::CollectionName::Collection2);
    progress.SketchesProgress = {{0, Collections::SketchState::Rendered},
                                 {1, Collections::SketchState::Sketched}};
    // Collection1 is built from its name alone and Collection2 carries two sketches, so the list
    // holds both kinds of entry.
    profile.CollectionsProgress = {Collections::CollectionProgress(Enums::CollectionName::Collection1),
                                   progress};
    return profile;
}

TEST_F(PlayerProfileTest, ARichProfileReadsBackToTheSameText) {
    // Both writes below stamp an id. With numbered ids they would differ and the texts could never
    // match, so here each new id is number 7. The time stamps match because the clock is not
    // advanced.
    Guid::SetSource([] { return records_test::NumberedGuid(7); });
    PlayerProfile original = RichProfile();
    const std::string written = Dump(original.Serialize());

    PlayerProfile read;
    engine::LogCapture log;
    read.DeserializeText(written);

    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_EQ(Dump(read.Serialize()), written);
    EXPECT_EQ(read._User, original._User);
    // Checked on the field as well as in the text, and exactly, since rounding that repeats itself
    // would leave both texts equal.
    EXPECT_EQ(read._Volume, 0.3f);
    EXPECT_EQ(read.CollectionsProgress, original.CollectionsProgress);
    EXPECT_EQ(read._GameTracker.GetStatValue(StatType::DailyWins), 1);
}

// Shows that emptiness does not survive a round trip. Empty containers are written without a key,
// and the reader takes a missing key as "keep what is there", so a cleared song list returns as
// the 17 default songs and cleared balances as the default ones.
TEST_F(PlayerProfileTest, EmptyListsAndPlacesAreLeftOutAndTheReaderKeepsItsDefaults) {
    PlayerProfile profile;
    profile._SongsOwned.clear();
    profile._PlayerEconomy.Clear();
    // A place without any choices counts as empty too, so the whole decoration key is missing
    // although the map has an entry.
    profile._PlayerDecorationData.Set("GardenDecorationController", {});
    const auto json = profile.Serialize();
    EXPECT_FALSE(json.contains("_SongsOwned"));
    EXPECT_FALSE(json.contains("_PlayerEconomy"));
    EXPECT_FALSE(json.contains("_PlayerDecorationData"));
    EXPECT_FALSE(json.contains("_PlayerHints"));

    PlayerProfile read;
    read.Deserialize(json);
    EXPECT_EQ(read._SongsOwned.size(), 17u);
    EXPECT_EQ(read._PlayerEconomy.Get(Currency::TICKETS), 2);
}

// These fields live only in memory. After the read they hold a new profile's values, Recent and 0,
// not the ones set here.
TEST_F(PlayerProfileTest, ThePhraseOrderAndTheRunTotalsAreNotSaved) {
    PlayerProfile profile;
    profile._PhrasesOrder = Enums::PhrasesOrder::Unlocked;
    profile._TotalFrogSlingGames = 4;
    PlayerProfile read;
    read.Deserialize(profile.Serialize());
    EXPECT_EQ(read._PhrasesOrder, Enums::PhrasesOrder::Recent);
    EXPECT_EQ(read._TotalFrogSlingGames, 0);
}

using ReadCase = records_test::ReadCase<PlayerProfile>;

// Serialize would stamp a new id and time, and the check receives a const profile, so the
// comparison uses ToString instead. The expected profile is built inside the running test, under
// the same fixed clock, so defaults that depend on the time agree.
void KeepsEveryDefault(const PlayerProfile& p) {
    PlayerProfile expected;
    EXPECT_EQ(p.ToString(), expected.ToString());
}

// The rows run from no usable text at all, through single fields, to nested records and lists.
// Wherever a check names a value that the input doesn't contain, it is showing a default that was
// kept or a fallback that was chosen.
const ReadCase kReadCases[] = {
    {"EmptyText", "", KeepsEveryDefault, "PLAYER PROFILE JSON ANODE IS EMPTY"},
    {"BlankText", " \n\t ", KeepsEveryDefault, "PLAYER PROFILE JSON ANODE IS EMPTY"},
    {"NullText", "null", KeepsEveryDefault, "PLAYER PROFILE JSON ANODE IS EMPTY"},
    {"BlankJsonText", R"("  ")", KeepsEveryDefault, "PLAYER PROFILE JSON ANODE IS EMPTY"},
    {"NoJson", R"({"_TotalGamesWon":)", KeepsEveryDefault, "is no JSON"},
    {"NoObject", "[1,2]", KeepsEveryDefault, "not an object"},
    {"EmptyObject", "{}", KeepsEveryDefault},
    {"UnknownKeysAreIgnored", R"({"_Gems":4,"_TotalGamesWon":3})",
     [](const PlayerProfile& p) { EXPECT_EQ(p._TotalGamesWon, 3); }},
    {"NullKeepsTheDefault", R"({"_DailyGiftIndex":null,"_SelectedSong":null,"User":null})",
     [](const PlayerProfile& p) {
         // An explicit null counts as a missing key, for a number, a text and a nested record
         // alike.
         EXPECT_EQ(p._DailyGiftIndex, -1);
         EXPECT_EQ(p._SelectedSong, PlayerProfile::DefaultSong);
         EXPECT_EQ(p._User.Age, -1);
     }},
    {"NumbersGivenAsText", R"({"_TotalGamesWon":"12","_Volume":"0.5","LuckyBox":{"Count":"3","Opened":2.0}})",
     [](const PlayerProfile& p) {
         // Quoted numbers are converted, and 2.0 is accepted for an integer field because it has
         // no fraction.
         EXPECT_EQ(p._TotalGamesWon, 12);
         EXPECT_EQ(p._Volume, 0.5f);
         EXPECT_EQ(p._LuckyBox, (Structs::LuckyBox{3, 2}));
     }},
    {"AWrongTypeKeepsTheValue", R"({"_TotalGamesWon":"many","_IsNewAccount":"no"})",
     [](const PlayerProfile& p) {
         // Text that is no number, or no boolean, leaves the field at its default of 0 or true.
         EXPECT_EQ(p._TotalGamesWon, 0);
         EXPECT_TRUE(p._IsNewAccount);
     },
     "not an integer"},
    {"UnknownCurrency", R"({"_PlayerEconomy":{"GOLD_NOTES":5,"RUBIES":9,"4":2}})",
     [](const PlayerProfile& p) {
         // Balances are merged into the defaults: GOLD_NOTES becomes 5, while CLOVER and TICKETS,
         // absent from the input, stay at 0 and 2. A key may also be a currency's number, so "4"
         // sets PAINTBRUSH to 2. RUBIES is reported and skipped.
         EXPECT_EQ(p._PlayerEconomy.Get(Currency::GOLD_NOTES), 5);
         EXPECT_EQ(p._PlayerEconomy.Get(Currency::CLOVER), 0);
         EXPECT_EQ(p._PlayerEconomy.Get(Currency::TICKETS), 2);
         EXPECT_EQ(p._PlayerEconomy.Get(Currency::PAINTBRUSH), 2);
         EXPECT_FALSE(p._PlayerEconomy.Contains(Currency::SILVER_NOTES));
     },
     "Failed to parse 'RUBIES' to Enums.Currency"},
    {"CurrencyNamesAreCaseSensitive", R"({"_PlayerEconomy":{"gold_notes":5}})",
     [](const PlayerProfile& p) { EXPECT_EQ(p._PlayerEconomy.Get(Currency::GOLD_NOTES), 0); },
     "Failed to parse 'gold_notes' to Enums.Currency"},
    {"UnknownHint", R"({"_PlayerHints":{"Multi":2,"Mega":1}})",
     [](const PlayerProfile& p) {
         // A size of one proves that the unknown Mega left no entry behind.
         EXPECT_EQ(p._PlayerHints.size(), 1u);
         EXPECT_EQ(p._PlayerHints.Get(Enums::Hint::Multi), 2);
     },
     "Failed to parse 'Mega' to Enums.Hint"},
    {"DictionaryOrderByNumberAndLanguageByName", R"({"_DictionaryOrder":0,"_GameLanguage":"fr"})",
     [](const PlayerProfile& p) {
         // An enum field accepts either form: the number 0 gives Alphabetical and the name "fr"
         // gives the language.
         EXPECT_EQ(p._DictionaryOrder, Enums::DictionaryOrder::Alphabetical);
         EXPECT_EQ(p._GameLanguage, Language::fr);
     }},
    {"BadEnumTextKeepsTheFieldAndReadsOn",
     R"({"_DictionaryOrder":"sideways","_GameLanguage":99,"_TotalGamesWon":4})",
     [](const PlayerProfile& p) {
         // Neither the unknown name nor the number 99 ends the read, so the total after them still
         // arrives.
         EXPECT_EQ(p._DictionaryOrder, Enums::DictionaryOrder::Recent);
         EXPECT_EQ(p._GameLanguage, Language::undefined);
         EXPECT_EQ(p._TotalGamesWon, 4);
     },
     "names no member"},
    {"UnreadableSavedTime", R"({"_SavedTimestamp":"yesterday","_TotalGamesWon":4})",
     [](const PlayerProfile& p) {
         // A bad time becomes MinValue, the earliest DateTime, so a profile with a real stamp
         // counts as the later one when the two are compared.
         EXPECT_EQ(p.SavedTimestamp, DateTime::MinValue());
         EXPECT_EQ(p._TotalGamesWon, 4);
     },
     "is no date"},
    {"SavedTimeWithAnOffsetIsTheSameInstant", R"({"_SavedTimestamp":"2026-03-14T12:00:00.0000000+02:00"})",
     [](const PlayerProfile& p) {
         // The offset is taken off: 12:00 at +02:00 is 10:00 UTC.
         EXPECT_EQ(p.SavedTimestamp, DateTime(2026, 3, 14, 10, 0, 0, 0, DateTimeKind::Utc));
     }},
    {"UnreadableMidnight", R"({"_Midnight":"31/12/2026 00:00:00"})",
     [](const PlayerProfile& p) { EXPECT_EQ(p._Midnight, DateTime::MinValue()); }, "is no date"},
    {"MidnightInTheInvariantForm", R"({"_Midnight":"12/31/2026 00:00:00"})",
     [](const PlayerProfile& p) {
         // The form is month first, so 12/31 is 31 December in local time. In the row above, 31/12
         // would need a month 31; that fails and sets MinValue instead of keeping the default
         // midnight.
         EXPECT_EQ(p._Midnight, DateTime(2026, 12, 31, 0, 0, 0, 0, DateTimeKind::Local));
     }},
    {"SaveIdInAnotherForm", R"({"_SaveID":"{0000000000004000800000000000000A}"})",
     [](const PlayerProfile& p) { EXPECT_EQ(p._SaveID, records_test::NumberedGuid(10)); }},
    {"SaveIdThatIsNoId", R"({"_SaveID":"not-an-id"})",
     [](const PlayerProfile& p) { EXPECT_TRUE(p._SaveID.IsEmpty()); }, "is no id"},
    // A nested record missing a sub-key keeps that sub-key's default.
    {"UserWithOnlyAName", R"({"User":{"Username":"Mira"}})",
     [](const PlayerProfile& p) {
         EXPECT_EQ(p._User, (Structs::User{"Mira", -1, false}));
     }},
    {"OrdinaryBoxWithoutAvailable", R"({"OrdinaryBox":{"Opened":3}})",
     [](const PlayerProfile& p) {
         EXPECT_EQ(p._OrdinaryBox, (Structs::OrdinaryBox{true, 3}));
     }},
    {"SkinsWithOnlyAnOutfit", R"({"NiloSkins":{"Outfit":"o_bunny_set"}})",
     [](const PlayerProfile& p) {
         // Starting from CreateDefault keeps the other five slots in step with the defaults
         // without listing them here.
         auto expected = OutfitSkins::NiloSkins::CreateDefault();
         expected.Outfit = "o_bunny_set";
         EXPECT_EQ(p._NiloSkins, expected);
     }},
    {"LevelsOfKnownGamesOnly",
     R"({"_MainGameData":{"FrogSling":{"Level":7},"Chess":{"Level":3},"LilypadJump":{}}})",
     [](const PlayerProfile& p) {
         // Chess adds no entry, so the size stays at the six games of a new profile. LilypadJump
         // is present but has no Level, so it keeps its starting 1.
         EXPECT_EQ(p._MainGameData.Get(MainGames::FrogSling).Level, 7);
         EXPECT_EQ(p._MainGameData.Get(MainGames::LilypadJump).Level, 1);
         EXPECT_EQ(p._MainGameData.size(), 6u);
     }},
    {"SongsReplacedInOrder", R"({"_SongsOwned":["b","a",3,"c"]})",
     [](const PlayerProfile& p) {
         // Unlike the balances, a song list replaces the 17 defaults outright. The order b, a, c
         // is kept, the number 3 is skipped with a message, and the texts need not look like real
         // ids.
         EXPECT_EQ(p._SongsOwned, (std::vector<std::string>{"b", "a", "c"}));
     },
     "no id"},
    {"SongsThatAreNoList", R"({"_SongsOwned":"all of them"})",
     [](const PlayerProfile& p) { EXPECT_EQ(p._SongsOwned.size(), 17u); }, "not an array"},
    {"CollectionProgress",
     R"({"CollectionsProgress":[{"CollectionName":"Collection9","SketchesProgress":[]},)"
     R"({"CollectionName":"Collection2","SketchesProgress":[{"SketchIndex":0,"State":"rendered"},)"
     R"({"SketchIndex":1,"State":1},{"SketchIndex":2}]}]})",
     [](const PlayerProfile& p) {
         // An entry with an unknown collection name is dropped whole, so Collection2 moves up to
         // index 0. ASSERT stops the check here if the list is empty, before it is indexed.
         ASSERT_EQ(p.CollectionsProgress.size(), 1u);
         EXPECT_EQ(p.CollectionsProgress[0].CollectionName, Enums::CollectionName::Collection2);
         // Three ways to give a state: the name in lower case, accepted here although currency
         // names are case-sensitive, the number 1 for Sketched, and no state at all, which gives
         // NotStarted.
         EXPECT_EQ(p.CollectionsProgress[0].SketchesProgress,
                   (std::vector<Collections::SketchProgress>{{0, Collections::SketchState::Rendered},
                                                             {1, Collections::SketchState::Sketched},
                                                             {2, Collections::SketchState::NotStarted}}));
     },
     "names no collection"},
    {"BadSketchState",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":4,"State":"Inked"}]}]})",
     [](const PlayerProfile& p) {
         // An unknown state does not drop the sketch: index 4 stays and only its state falls back.
         // at() throws on a short list, so a failed read shows up as a test failure, not as a bad
         // access.
         EXPECT_EQ(p.CollectionsProgress.at(0).SketchesProgress.at(0),
                   (Collections::SketchProgress{4, Collections::SketchState::NotStarted}));
     },
     "Failed to parse 'Inked' as SketchState. Defaulting to NotStarted."},
    {"DecorationChoices",
     R"({"_PlayerDecorationData":{"Garden":{"_Decorations":{"bench":"stone","arch":7}},"Greenhouse":{}}})",
     [](const PlayerProfile& p) {
         // Greenhouse has no choices yet still counts as a place after reading, although writing
         // would leave such a place out.
         ASSERT_EQ(p._PlayerDecorationData.size(), 2u);
         EXPECT_EQ(p._PlayerDecorationData.Find("Garden")->_Decorations.Get("bench"), "stone");
         // The value 7 is not text, so only this choice is dropped and bench in the same place
         // stays.
         EXPECT_FALSE(p._PlayerDecorationData.Find("Garden")->_Decorations.Contains("arch"));
     },
     "is no text"},
    {"CounterWithAnUnreadableDate",
     R"({"_GameTracker":{"DailyWins":{"Value":3,"LastPlayed":"soon","ResetPeriod":"01:00:00"},"GamesWonTotal":{"Value":4}}})",
     [](const PlayerProfile& p) {
         // The profile is const here, so the tracker is copied and the values are asked of the
         // copy.
         GameTracker tracker = p._GameTracker;
         // One unreadable date costs the whole DailyWins counter, including its readable value of
         // 3. The counter next to it gives only a value and is still read as 4.
         EXPECT_FALSE(tracker.Stats.Contains(StatType::DailyWins));
         EXPECT_EQ(tracker.GetStatValue(StatType::GamesWonTotal), 4);
     },
     "unreadable"},
};

// Each row runs in its own instance with a new fixed world, so one row's ids or clock can't affect
// another's.
class PlayerProfileReadTest : public ::testing::TestWithParam<ReadCase> {
protected:
    records_test::FixedWorld world{kNow, TimeSpan::FromHours(1)};
};

TEST_P(PlayerProfileReadTest, ReadsWhatItCanAndKeepsTheRest) {
    records_test::ExpectReads(GetParam());
}

// Uses the row's name as the test name's ending, so a single case can be picked with a gtest
// filter. Two rows with the same name would clash.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The comparison is strict, so equal times give false, both for two unsaved profiles and for two
// saved at the same instant. A false answer therefore means "not newer", which is not the same as
// "older".
TEST_F(PlayerProfileTest, TheNewerSideIsTheOneSavedLater) {
    PlayerProfile local, other;
    EXPECT_FALSE(ProfileFunctions::IsLocalNewer(local, other));  // neither was saved
    local.SavedTimestamp = kNow;
    EXPECT_TRUE(ProfileFunctions::IsLocalNewer(local, other));
    other.SavedTimestamp = kNow;
    EXPECT_FALSE(ProfileFunctions::IsLocalNewer(local, other));
    // One second is enough to decide, and swapping the arguments on the last line turns the answer
    // around.
    other.SavedTimestamp = kNow.AddSeconds(-1);
    EXPECT_TRUE(ProfileFunctions::IsLocalNewer(local, other));
    EXPECT_FALSE(ProfileFunctions::IsLocalNewer(other, local));
}

// A name that is in the list gives a pointer to its progress, here the two sketches set by
// RichProfile. A name that was never added, such as Collection4, gives null, so callers must check
// before using the result.
TEST_F(PlayerProfileTest, CollectionProgressIsFoundByName) {
    PlayerProfile profile = RichProfile();
    auto* found = ProfileFunctions::GetCollectionProgressByName(profile, Enums::CollectionName::Collection2);
    // ASSERT ends the test on null, since the next line dereferences the pointer.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->SketchesProgress.size(), 2u);
    EXPECT_EQ(ProfileFunctions::GetCollectionProgressByName(profile, Enums::CollectionName::Collection4),
              nullptr);
}

}  // namespace
