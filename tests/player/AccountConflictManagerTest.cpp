/*
 * Checks how a local profile and level save are merged with those from the cloud. Table-driven
 * tests fill the static profiles and texts and call the merge functions directly. The flow tests
 * run CompareProfileAsync with a fake backend and stepped time, through reading the level save, a
 * wait, the merge, the callback and the redraw. They watch static state: the current profile, the
 * level-save text and the hold on cloud writes. That hold matters most: after a failed read or a
 * failed merge it must stay, so that local data does not replace what the cloud has.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CoroutineRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/services/BackendError.h"
#include "platform/services/FakeGameBackend.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Json.h"
#include "player/AccountConflictManager.h"
#include "player/CloudSaveFunctions.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/ISaveable.h"
#include "player/LoadingOverlay.h"
#include "player/PlayerLevels.h"
#include "player/PlayerProfile.h"
#include "player/RecordTestSupport.h"
#include "player/SaveManager.h"
#include "support/EngineTest.h"
#include "support/LoadingOverlayProbe.h"

namespace {

using engine::JsonValue;
using engine::services::BackendState;
using engine::services::Reply;
using engine::services::ServiceDoors;
using Nilo::AccountConflictManager;
using Nilo::App;
using Nilo::CloudSaveFunctions;
using Nilo::PlayerLevels;

// A typo in a table's JSON fails the test here; the value is then null and the test goes on.
JsonValue Parse(std::string_view text) {
    auto parsed = engine::Json::Parse(text);
    EXPECT_TRUE(parsed.ok()) << text;
    return parsed.value;
}

// Local noon-ish on 14 March, one hour east of UTC.
class MergeTest : public testing_support::EngineTest {
protected:
    // 12:00 UTC is 13:00 local. The date matters for the daily counters, whose LastPlayed is set
    // to this day or the one before.
    records_test::FixedWorld world{engine::DateTime(2026, 3, 14, 12, 0, 0, 0, engine::DateTimeKind::Utc),
                                   engine::TimeSpan::FromHours(1)};
};

// ---- the field table ----

struct FieldCase {
    const char* name;
    const char* local;
    const char* remote;
    const char* expected;  // the members of the merged profile the case is about
};

// Without this, GoogleTest would print the parameter as raw bytes in its messages.
std::ostream& operator<<(std::ostream& out, const FieldCase& c) {
    return out << c.name;
}

// The two constants share the time of day and the reset period and differ by the day alone, so the
// day is what decides between two daily counters.
constexpr const char* kToday = R"("LastPlayed":"2026-03-14T10:00:00.0000000+01:00","ResetPeriod":"14:00:00")";
constexpr const char* kYesterday =
    R"("LastPlayed":"2026-03-13T10:00:00.0000000+01:00","ResetPeriod":"14:00:00")";

std::string Counters(const std::string& members) {
    return R"({"_GameTracker":{)" + members + "}}";
}
std::string Daily(int value, const char* when) {
    return R"("DailyWins":{"Value":)" + std::to_string(value) + "," + when + "}";
}

// Several kinds of rule appear. Wallet, levels and plain counters take the larger number one by
// one: 100 and 50 notes give 100. Owned lists are united, local order first. Decorations and
// collections come whole from one side: 5 decorations beat 2 and a tie stays local, while tied
// collections go to the side with more pages in State 2, so 2,0 beats 1,1. Name and outfit follow
// the save time; equal times, or none on either side, favour the cloud. Settings, flags and totals
// stay local.
const FieldCase kFields[] = {
    {"WalletTakesTheLargerBalanceAndFillsEveryCurrency",
     R"({"_PlayerEconomy":{"GOLD_NOTES":100,"TICKETS":1}})",
     R"({"_PlayerEconomy":{"GOLD_NOTES":50,"CLOVER":20}})",
     R"({"_PlayerEconomy":{"GOLD_NOTES":100,"CLOVER":20,"TICKETS":1,"SILVER_NOTES":0,"PENCIL":0,"PAINTBRUSH":0}})"},
    {"AWalletTheCloudLacksCountsNothing", R"({"_PlayerEconomy":{"GOLD_NOTES":0,"CLOVER":0,"TICKETS":0}})",
     R"({"_TotalGamesWon":3})",
     R"({"_PlayerEconomy":{"GOLD_NOTES":0,"CLOVER":0,"TICKETS":0,"SILVER_NOTES":0,"PENCIL":0,"PAINTBRUSH":0}})"},
    {"OwnedItemsOfBothDevicesLocalOrderFirst", R"({"_ItemsOwned":["a","b"],"_SongsOwned":["s1"]})",
     R"({"_ItemsOwned":["c","a","d"],"_SongsOwned":["s2","s1"]})",
     R"({"_ItemsOwned":["a","b","c","d"],"_SongsOwned":["s1","s2"]})"},
    {"OwnedListsOfTheSameLengthAreUnitedToo", R"({"_ItemsOwned":["a","b"]})", R"({"_ItemsOwned":["c","d"]})",
     R"({"_ItemsOwned":["a","b","c","d"]})"},
    {"MoreDecorationsBringTheirMapAndCount",
     R"({"_TotalDecorationsUnlocked":2,"_PlayerDecorationData":{"Garden":{"_Decorations":{"bench":"stone"}}}})",
     R"({"_TotalDecorationsUnlocked":5,"_PlayerDecorationData":{"Treehouse":{"_Decorations":{"lamp":"red"}}}})",
     R"({"_TotalDecorationsUnlocked":5,"_PlayerDecorationData":{"Treehouse":{"_Decorations":{"lamp":"red"}}}})"},
    {"EqualDecorationsKeepTheLocalMap",
     R"({"_TotalDecorationsUnlocked":5,"_PlayerDecorationData":{"Garden":{"_Decorations":{"bench":"stone"}}}})",
     R"({"_TotalDecorationsUnlocked":5,"_PlayerDecorationData":{"Treehouse":{"_Decorations":{"lamp":"red"}}}})",
     R"({"_TotalDecorationsUnlocked":5,"_PlayerDecorationData":{"Garden":{"_Decorations":{"bench":"stone"}}}})"},
    {"BoxesTakeEachMaximumOnItsOwn",
     R"({"LuckyBox":{"Count":4,"Opened":1},"OrdinaryBox":{"Available":false,"Opened":2}})",
     R"({"LuckyBox":{"Count":1,"Opened":3},"OrdinaryBox":{"Available":true,"Opened":7}})",
     R"({"LuckyBox":{"Count":4,"Opened":3},"OrdinaryBox":{"Available":false,"Opened":7}})"},
    {"LevelsTakeEachGamesMaximum",
     R"({"_MainGameData":{"WordPuzzles":{"Level":40},"WordSearch":{"Level":2},"FrogSling":{"Level":9}}})",
     R"({"_MainGameData":{"WordPuzzles":{"Level":12},"WordSearch":{"Level":30},"LilypadJump":{"Level":4}}})",
     R"({"_MainGameData":{"WordPuzzles":{"Level":40},"WordSearch":{"Level":30},"DailyPhrase":{"Level":0},)"
     R"("VodirivAdiro_Boba":{"Level":1},"FrogSling":{"Level":9},"LilypadJump":{"Level":4}}})"},
    {"CountersOnlyInTheCloudAreTaken", R"({})", R"({"_GameTracker":{"GamesWonTotal":{"Value":8}}})",
     R"({"_GameTracker":{"GamesWonTotal":{"Value":8}}})"},
    {"ALargerPlainCounterWinsAndAMissingOneIsAdded",
     R"({"_GameTracker":{"GamesWonTotal":{"Value":8},"GamesWonAd":{"Value":1}}})",
     R"({"_GameTracker":{"GamesWonAd":{"Value":3},"GamesWonTotal":{"Value":5},"DaysWithTenWins":{"Value":2}}})",
     R"({"_GameTracker":{"GamesWonTotal":{"Value":8},"GamesWonAd":{"Value":3},"DaysWithTenWins":{"Value":2}}})"},
    {"YesterdaysDailyWinsDoNotBeatTodays", "", "", ""},  // built below
    {"TodaysLargerDailyWinsComeWithTheirDeadline", "", "", ""},
    {"ALaterCloudSaveBringsTheNameAndTheOutfit",
     R"({"_SavedTimestamp":"2026-03-14T09:00:00.0000000Z","User":{"Username":"LocalName"},"NiloSkins":{"Outfit":"o_a"}})",
     R"({"_SavedTimestamp":"2026-03-14T10:00:00.0000000Z","User":{"Username":"CloudName"},"NiloSkins":{"Outfit":"o_b","Bag":"b_c"}})",
     R"({"User":{"Username":"CloudName","Age":-1,"OfferedToSave":false},)"
     R"("NiloSkins":{"Outfit":"o_b","Hair":"h_pigtails","Shoe":"s_nilos_boots","Head":"none","Hand":"none","Bag":"b_c"}})"},
    {"ACloudSaveOfTheSameMomentBringsTheNameToo",
     R"({"_SavedTimestamp":"2026-03-14T10:00:00.0000000Z","User":{"Username":"LocalName"}})",
     R"({"_SavedTimestamp":"2026-03-14T10:00:00.0000000Z","User":{"Username":"CloudName"}})",
     R"({"User":{"Username":"CloudName","Age":-1,"OfferedToSave":false}})"},
    {"AnEarlierCloudSaveLeavesTheNameAndOutfit",
     R"({"_SavedTimestamp":"2026-03-14T11:00:00.0000000Z","User":{"Username":"LocalName"},"NiloSkins":{"Outfit":"o_a"}})",
     R"({"_SavedTimestamp":"2026-03-14T10:00:00.0000000Z","User":{"Username":"CloudName"},"NiloSkins":{"Outfit":"o_b"}})",
     R"({"User":{"Username":"LocalName","Age":-1,"OfferedToSave":false},)"
     R"("NiloSkins":{"Outfit":"o_a","Hair":"h_pigtails","Shoe":"s_nilos_boots","Head":"none","Hand":"none","Bag":"none"}})"},
    {"ANeverSavedLocalProfileTakesTheCloudName", R"({"User":{"Username":"LocalName"}})",
     R"({"User":{"Username":"CloudName"}})",
     R"({"User":{"Username":"CloudName","Age":-1,"OfferedToSave":false}})"},
    {"MoreCompletedCollectionsWin",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":1},{"SketchIndex":1,"State":1}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection2","SketchesProgress":[{"SketchIndex":0,"State":2}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection2","SketchesProgress":[{"SketchIndex":0,"State":2}]}]})"},
    {"TiedCollectionsGoToMorePaintedPages",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":1},{"SketchIndex":1,"State":1}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":2},{"SketchIndex":1,"State":0}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":2},{"SketchIndex":1,"State":0}]}]})"},
    {"MoreDrawnPagesAloneDoNotWinATie",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":1}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":1},{"SketchIndex":1,"State":1}]}]})",
     R"({"CollectionsProgress":[{"CollectionName":"Collection1","SketchesProgress":[{"SketchIndex":0,"State":1}]}]})"},
    {"SettingsFlagsAndTotalsStayLocal",
     R"({"_Volume":0.5,"_HasRated":false,"_TotalGamesWon":3,"_IsNewAccount":true,"_SelectedSong":"mine"})",
     R"({"_Volume":1.0,"_HasRated":true,"_TotalGamesWon":90,"_IsNewAccount":false,"_SelectedSong":"theirs"})",
     R"({"_Volume":0.5,"_HasRated":false,"_TotalGamesWon":3,"_IsNewAccount":true,"_SelectedSong":"mine"})"},
};

class FieldCases : public MergeTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldCases, TheMergedProfile) {
    FieldCase c = GetParam();
    std::string local = c.local, remote = c.remote, expected = c.expected;
    // These two rows hold empty text in the table, because Counters and Daily build theirs at run
    // time. They are matched by name, so renaming a row without changing this line would leave the
    // empty text, which Parse reports as a failure.
    if (std::string(c.name) == "YesterdaysDailyWinsDoNotBeatTodays") {
        local = Counters(Daily(3, kToday));
        remote = Counters(Daily(12, kYesterday));
        expected = Counters(Daily(3, kToday));
    } else if (std::string(c.name) == "TodaysLargerDailyWinsComeWithTheirDeadline") {
        local = Counters(Daily(3, kYesterday));
        remote = Counters(Daily(9, kToday));
        expected = Counters(Daily(9, kToday));
    }

    App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    App::m_PlayerProfile->Deserialize(Parse(local));
    // Zero starting balances keep a currency that the cloud text lacks at 0; a starting gift would
    // count as a cloud balance and could beat the local one.
    AccountConflictManager::remoteProfile =
        std::make_shared<Nilo::PlayerProfile>(Nilo::StartingBalances{0, 0});
    AccountConflictManager::remoteProfile->Deserialize(Parse(remote));
    // Set by hand, since the level step is not run here; without it GetBetterAccount logs an error
    // and merges nothing.
    AccountConflictManager::isCheckLevelsComplete = true;
    AccountConflictManager::GetBetterAccount();

    const JsonValue merged = App::m_PlayerProfile->Serialize();
    const JsonValue wanted = Parse(expected);
    // Compares just the members named in the expected text. The dumps are compared as text, so the
    // order inside a member counts too, such as local items before cloud items.
    for (const auto& [key, value] : wanted.items())
        EXPECT_EQ(engine::Json::Dump(merged[key]), engine::Json::Dump(value)) << key;
}

// GoogleTest takes letters, digits and underscores in these names and wants them unique, so a new
// row needs a fresh name in that form.
INSTANTIATE_TEST_SUITE_P(Fields, FieldCases, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MergeTest, NothingIsMergedBeforeTheLevelStep) {
    App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    // 500 notes would beat the local 0 if the merge ran, so the 0 expected below shows that it did
    // not.
    AccountConflictManager::remoteProfile =
        std::make_shared<Nilo::PlayerProfile>(Nilo::StartingBalances{500, 0});
    AccountConflictManager::GetBetterAccount();
    EXPECT_EQ(App::m_PlayerProfile->_PlayerEconomy.Get(Nilo::Enums::Currency::GOLD_NOTES), 0);
    EXPECT_TRUE(
        log.Contains("GetBetterAccount called before CheckLevels completed!", engine::LogLevel::Error));
}

// ---- the level-save text ----

TEST(CountFoundWordsTest, MeasuresWorkInProgress) {
    struct Case {
        const char* text;
        int count;
    };
    // The measure is a sum of wordsearch words, found_words in the grid and tea shop upgrades: the
    // row that has all three gives 1 + 1 + 2 = 4, and its DailyProgress adds nothing. With two
    // levels of 4 and 10 words the result is 4, so the second level adds nothing either. An
    // upgrade that is not a number is skipped (2 + 3 = 5), text in place of a word list counts 0
    // instead of its length, and unreadable input counts 0.
    const Case cases[] = {
        {"", 0},
        {"not json", 0},
        {"{}", 0},
        {"[]", 0},
        {R"({"save_data_grid":{"levels":[]},"wordsearch":{"board":{"foundWords":["a","b","c"]}}})", 3},
        {R"({"save_data_grid":{"levels":[{"data":{"found_words":["x","y","z","w"]}},)"
         R"({"data":{"found_words":["q","r","s","t","u","v","o","p","n","m"]}}]}})",
         4},
        {R"({"save_data_grid":{"levels":[{"id":3}]}})", 0},
        {R"({"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":2,"Straws":3,"Odd":"high"}}})", 5},
        {R"({"save_data_grid":{"levels":[{"data":{"found_words":["x"]}}]},"wordsearch":{"board":{"foundWords":["a"]}},)"
         R"("VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":2}},"DailyProgress":{"level":40}})",
         4},
        {R"({"wordsearch":{"board":{"foundWords":"abc"}}})", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(AccountConflictManager::CountFoundWords(c.text), c.count) << c.text;
}

// A running game mode with a section of the level-save text.
class RunningMode : public Vesko::ISaveable {
public:
    explicit RunningMode(std::string key, JsonValue state) : key_(std::move(key)), state(std::move(state)) {}
    std::string SaveId() const override { return key_; }
    // Hands out the state as it stands, so a save made before Reload would carry the old section.
    Vesko::JSONNode Save() override { return state; }
    // Counts the calls as well, so a section handed over twice does not go unnoticed.
    void Reload(const Vesko::JSONNode& section) override {
        state = section;
        ++reloads;
    }
    JsonValue state;
    int reloads = 0;

private:
    std::string key_;
};

struct LevelSaveCase {
    const char* name;
    const char* local;
    std::optional<const char*> remote;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const LevelSaveCase& c) {
    return out << c.name;
}

constexpr const char* kThreeWords = R"({"wordsearch":{"board":{"foundWords":["a","b","c"]}}})";
constexpr const char* kOneWord = R"({"wordsearch":{"board":{"foundWords":["z"]}}})";

// The text with the larger measure is taken, and a tie stays local; the tea shop section is then
// settled on its own. In the first shop row the cloud wins by 5 + 1 = 6 to 3, yet the 3 local cups
// are put into its text. In the second the local text stays with 7 to 4, and the cloud's upgrades
// are added because the local text has none.
const LevelSaveCase kLevelSaves[] = {
    {"MoreWorkInTheCloudIsTaken", kOneWord, kThreeWords, kThreeWords},
    {"ATieKeepsTheLocalText", kThreeWords, R"({"wordsearch":{"board":{"foundWords":["x","y","z"]}}})",
     kThreeWords},
    {"NoCloudTextKeepsTheLocalText", kOneWord, std::nullopt, kOneWord},
    {"AnUnreadableCloudTextMeasuresNothing", kOneWord, "{broken", kOneWord},
    {"TheTeaShopKeepsTheLargerUpgradesWhenTheCloudTextIsTaken",
     R"({"wordsearch":{"board":{"foundWords":[]}},"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":3}}})",
     R"({"wordsearch":{"board":{"foundWords":["a","b","c","d","e"]}},"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":1}}})",
     R"({"wordsearch":{"board":{"foundWords":["a","b","c","d","e"]}},"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":3}}})"},
    {"TheTeaShopKeepsTheLargerUpgradesWhenTheLocalTextStays",
     R"({"wordsearch":{"board":{"foundWords":["a","b","c","d","e","f","g"]}}})",
     R"({"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":2,"Ice":2}}})",
     R"({"wordsearch":{"board":{"foundWords":["a","b","c","d","e","f","g"]}},"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":2,"Ice":2}}})"},
};

class LevelSaveCases : public MergeTest, public ::testing::WithParamInterface<LevelSaveCase> {};

TEST_P(LevelSaveCases, TheChosenText) {
    const auto& c = GetParam();
    if (c.remote) AccountConflictManager::remoteLevelsStr = *c.remote;
    PlayerLevels::_PlayerLevelsData = c.local;
    AccountConflictManager::GetBetterPlayerLevels(c.local);
    EXPECT_EQ(PlayerLevels::_PlayerLevelsData, engine::Json::Dump(Parse(c.expected)));
}

INSTANTIATE_TEST_SUITE_P(Texts, LevelSaveCases, ::testing::ValuesIn(kLevelSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the whole merge on the routine runner ----

// Signed in on a cloud that holds a profile and a level save; the routine runner and the loading
// overlay exist, the overlay is up as during the start-up, and cloud writes are held.
class MergeFlowTest : public MergeTest {
protected:
    MergeFlowTest() {
        ServiceDoors::Set(backend);
        backend->SetState(BackendState::Initialized);
        backend->SetSignedIn("player-1");
        testing_support::CreateLoadingOverlay();
        Nilo::LoadingOverlay::Open("generic_loading");
        runner = engine::GameObject::Create("Runner")->AddComponent<Nilo::CoroutineRunner>();
        registry = engine::GameObject::Create("Saves")->AddComponent<Vesko::SaveManager>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        // 40 notes here against 300 in the cloud: Gold() tells whether the merge has happened.
        App::m_PlayerProfile->_PlayerEconomy.Set(Nilo::Enums::Currency::GOLD_NOTES, 40);
        PlayerLevels::_PlayerLevelsData = kOneWord;
        backend->cloud["PlayerProfile"] = R"({"_PlayerEconomy":{"GOLD_NOTES":300},)"
                                          R"("_MainGameData":{"WordPuzzles":{"Level":7}}})";
        backend->cloud["PlayerLevel"] = kThreeWords;
        // Held from the start, so that a test sees whether the flow itself opens the writes.
        CloudSaveFunctions::HoldWrites("the cloud profile is being read");
        // The journal keeps the order of events and the overlay's state at each moment, where a
        // look after the run would show just the end. The subscription is stored in the member
        // declared last, which is destroyed first, before the journal its handler writes to.
        reloaded_ = AccountConflictManager::reloadAllItems.Subscribe([this] {
            journal.push_back(std::string("redraw, overlay ") +
                              (testing_support::LoadingOverlayShown() ? "up" : "down"));
        });
    }

    // Also notes whether writes are still held at the moment the callback runs; they open later,
    // if at all.
    std::function<void()> Finished() {
        return [this] {
            journal.push_back(std::string("finished, overlay ") +
                              (testing_support::LoadingOverlayShown() ? "up" : "down") + ", writes " +
                              (CloudSaveFunctions::WritesAllowed() ? "open" : "held"));
        };
    }
    // Starts the flow without waiting for its result; the tests then drive it with StepSeconds.
    void StartMerge() {
        (void)AccountConflictManager::CompareProfileAsync(backend->cloud["PlayerProfile"], Finished());
    }
    int Gold() const { return App::m_PlayerProfile->_PlayerEconomy.Get(Nilo::Enums::Currency::GOLD_NOTES); }

    // Initialised before the constructor body, which hands it to ServiceDoors. The fixture keeps
    // its own pointer so that tests can edit the cloud and script failures.
    std::shared_ptr<engine::services::FakeGameBackend> backend =
        std::make_shared<engine::services::FakeGameBackend>();
    engine::Ref<Nilo::CoroutineRunner> runner;
    engine::Ref<Vesko::SaveManager> registry;
    std::vector<std::string> journal;

private:
    engine::Subscription reloaded_;
};

TEST_F(MergeFlowTest, TheMergeRunsNextThenClosesTheOverlayCallsBackRedrawsAndOpensTheCloud) {
    // Put in the queue before the merge, yet it comes last in the journal: the merge goes ahead of
    // waiting work.
    runner->AddQueue([this] { journal.push_back("queued earlier"); }, true);
    StartMerge();
    StepSeconds(1.0);
    EXPECT_EQ(Gold(), 40) << "the merge waits 1.25 s after reading the cloud level save";
    // 1.0 + 0.4 = 1.4 s, which is past the wait of 1.25 s.
    StepSeconds(0.4);
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles), 7);
    EXPECT_EQ(PlayerLevels::_PlayerLevelsData, engine::Json::Dump(Parse(kThreeWords)));
    // The callback finds the overlay already down and writes still held; the redraw follows, and
    // then the queued work.
    EXPECT_EQ(journal, (std::vector<std::string>{"finished, overlay down, writes held",
                                                 "redraw, overlay down", "queued earlier"}));
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed());
}

TEST_F(MergeFlowTest, AFailedLevelSaveReadChangesNothingAndKeepsTheCloudAlone) {
    // A failed read is not the same as an absent save: the cloud may hold progress that is unknown
    // here. So nothing is merged and writes stay held, since an upload could overwrite it.
    backend->script.Set("Load", Reply::AtOnce().Failing(engine::services::BackendError(
                                    engine::services::BackendErrorKind::CloudSave, "cloud down")));
    StartMerge();
    StepSeconds(2);
    EXPECT_EQ(Gold(), 40);
    EXPECT_EQ(PlayerLevels::_PlayerLevelsData, kOneWord);
    EXPECT_EQ(journal, std::vector<std::string>{"finished, overlay down, writes held"});
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
}

TEST_F(MergeFlowTest, AnAbsentCloudLevelSaveMeasuresNothingAndTheMergeGoesOn) {
    // The read succeeds and finds nothing, which measures 0 against the local 1. The local text
    // stays, the profile is still merged and writes open.
    backend->cloud.erase("PlayerLevel");
    StartMerge();
    StepSeconds(2);
    EXPECT_EQ(Gold(), 300);
    EXPECT_EQ(PlayerLevels::_PlayerLevelsData, kOneWord);
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed());
}

// The text ends after a colon and cannot be parsed. Writes stay held, because uploading the local
// profile would replace a cloud profile that was never taken into account.
TEST_F(MergeFlowTest, AnUnreadableCloudProfileIsNotMergedAndLoadingStillFinishes) {
    (void)AccountConflictManager::CompareProfileAsync("{\"_PlayerEconomy\":", Finished());
    StepSeconds(2);
    EXPECT_EQ(Gold(), 40);
    EXPECT_EQ(journal, std::vector<std::string>{"finished, overlay down, writes held"});
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
}

TEST_F(MergeFlowTest, ALevelWonDuringTheWaitIsKept) {
    StartMerge();
    StepSeconds(0.5);
    // Falls inside the wait of 1.25 s. The merge must compare with the profile as it is after the
    // wait, where 9 beats the cloud's 7; a copy taken at the start would lose the win.
    Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::WordPuzzles, 9);
    StepSeconds(1.5);
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::WordPuzzles), 9);
    EXPECT_EQ(Gold(), 300);
}

TEST_F(MergeFlowTest, ARunningModeTakesUpTheCloudSectionBeforeAnySave) {
    // The two modes hold live state of their own, which the next save collects. Changing the
    // level-save text alone would not be enough: that save would write the old word "z" back.
    RunningMode search("wordsearch", Parse(R"({"board":{"foundWords":["z"]}})"));
    RunningMode tea("VodirivAdiro_Boba", Parse(R"({"ContainerUpgrades":{"Cups":1}})"));
    registry->Register(search);
    registry->Register(tea);
    StartMerge();
    StepSeconds(2);
    EXPECT_EQ(search.reloads, 1);
    EXPECT_EQ(engine::Json::Dump(search.state), R"({"board":{"foundWords":["a","b","c"]}})");
    EXPECT_EQ(engine::Json::Dump(tea.state), R"({"ContainerUpgrades":{"Cups":1}})")
        << "the tea shop's upgrades are kept, being more than the cloud's none";
    EXPECT_EQ(
        registry->Save(),
        R"({"wordsearch":{"board":{"foundWords":["a","b","c"]}},"VodirivAdiro_Boba":{"ContainerUpgrades":{"Cups":1}}})");
}

TEST_F(MergeFlowTest, AFailureInsideTheMergeIsLoggedTheOverlayClosesAndLoadingFinishes) {
    // The balance going from 40 to 300 raises CurrencyChanged, so the exception comes from inside
    // the merge, when the profile may be half changed. That is why writes stay held, though the
    // callback still runs.
    auto failing = Nilo::EconomyFunctionsLocal::CurrencyChanged.Subscribe(
        [](bool) { throw std::runtime_error("counter broke"); });
    StartMerge();
    StepSeconds(2);
    EXPECT_EQ(journal, std::vector<std::string>{"finished, overlay down, writes held"});
    EXPECT_FALSE(CloudSaveFunctions::WritesAllowed());
    EXPECT_TRUE(log.Contains("counter broke", engine::LogLevel::Error));
}

TEST_F(MergeFlowTest, AFailingCallbackOrRedrawStillOpensTheCloud) {
    // Both failures come after the merge is complete, so writes open, unlike in the test above.
    // The callback's exception does not keep the redraw from running, as both messages reach the
    // log.
    auto failing =
        AccountConflictManager::reloadAllItems.Subscribe([] { throw std::runtime_error("redraw broke"); });
    (void)AccountConflictManager::CompareProfileAsync(backend->cloud["PlayerProfile"],
                                                      [] { throw std::runtime_error("finish broke"); });
    StepSeconds(2);
    EXPECT_TRUE(CloudSaveFunctions::WritesAllowed());
    EXPECT_TRUE(log.Contains("finish broke", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("redraw broke", engine::LogLevel::Error));
}

}  // namespace
