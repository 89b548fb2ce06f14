/*
 * Checks the "save_data_grid" section of the player's stored text: how progress is written, read
 * back, brought up from older versions and replaced after a merge. A controller reads the section
 * when it is made, so tests put the stored text and level in place before MakeGame(), unless a
 * late or repeated read is the point. Records are keyed by level id and checked against their
 * level when it starts. A controller that has read nothing must not write, or it would replace
 * stored progress with an empty section.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Json.h"
#include "wordgames/WordConnectTest.h"

namespace {

using engine::Json;
using engine::JsonValue;

class SectionTest : public testing_support::WordConnectTest {
protected:
    static JsonValue Section(const std::string& text) { return Json::Parse(text).value["save_data_grid"]; }
};

// In the grid 32 is a hidden cell and 0 a place without a cell, which draws ACT down column 0 and
// CAT across row 1. Empty found words are left out, and starting the level is enough to set
// level_seen. The comparison is exact, so key order counts too.
TEST_F(SectionTest, AStartedLevelIsWrittenAsTheGoldenText) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    EXPECT_EQ(SaveText(),
              R"({"save_data_grid":{"version":2,"levels":[{"id":"cat-act","data":{"hint_indices":[)"
              R"({"key":"ACT","value":[false,false,false]},{"key":"CAT","value":[false,false,false]}],)"
              R"("character_grid":[[32,0,0],[32,32,32],[32,0,0]],"extra_words":0,"level_seen":true}}],)"
              R"("last_completed_level_number":0}})");
}

TEST_F(SectionTest, ProgressReadsBackAsItWasWritten) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    auto record = game.CurrentActiveLevel->levelSaveData;
    record->foundWords = {"CAT", "TAC"};
    record->extraWords = 1;
    // ACT's third letter is the T at (2, 0), so this flag and the grid edit below agree, as a
    // record that fits its level must.
    record->Hints("ACT")->at(2) = true;
    record->characterGrid[1] = {u'C', u'A', u'T'};
    record->characterGrid[2][0] = u'T';
    const std::string saved = SaveText();
    EXPECT_NE(saved.find(R"("found_words":["CAT","TAC"])"), std::string::npos);

    // The first controller goes before the second is made, so the second can get the progress from
    // the stored text alone. The record is still held here for the comparisons.
    engine::DestroyImmediate(game.gameObject());
    Nilo::PlayerLevels::_PlayerLevelsData = saved;
    auto& again = MakeGame();
    auto back = again.FindRecord("cat-act");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->foundWords, record->foundWords);
    EXPECT_EQ(back->hintIndicesUsed, record->hintIndicesUsed);
    EXPECT_EQ(back->characterGrid, record->characterGrid);
    EXPECT_EQ(back->extraWords, 1);
    EXPECT_TRUE(back->levelSeen);
    // Reading and writing again gives the same text, so a load without play does not alter the
    // save.
    EXPECT_EQ(SaveText(), saved);
    ASSERT_TRUE(again.StartLevel(0));
    EXPECT_EQ(again.CurrentActiveLevel->levelSaveData, back);  // used as it was stored
}

struct ReadingCase {
    const char* name;
    std::string section;  // the stored "save_data_grid", or empty for none
    int storedLevel;
    std::vector<std::string> ids;  // records held after reading, in order
    int levelAfter;
    const char* logLine;
};

class SectionReadingTest : public SectionTest, public ::testing::WithParamInterface<ReadingCase> {};

const char* kProgress = R"({"found_words":["CAT"],"hint_indices":[],"character_grid":[],"extra_words":0})";
// Having seen a level, with no hint used, does not count as progress; reading an older section
// drops such a record.
const char* kNoProgress = R"({"hint_indices":[{"key":"CAT","value":[false,false,false]}],"level_seen":true})";

// Keeps the given order and allows repeated ids, which the duplicate case needs. The data is
// pasted in as it is, so it must already be valid JSON.
std::string Levels(std::initializer_list<std::pair<const char*, std::string>> records) {
    std::string out = "[";
    for (const auto& [id, data] : records)
        out += std::string(out.size() > 1 ? "," : "") + R"({"id":")" + id + R"(","data":)" + data + "}";
    return out + "]";
}

TEST_P(SectionReadingTest, ReadsWhatTheSectionHolds) {
    const ReadingCase& c = GetParam();
    SetStoredLevel(c.storedLevel);
    if (!c.section.empty()) Nilo::PlayerLevels::_PlayerLevelsData = R"({"save_data_grid":)" + c.section + "}";
    auto& game = MakeGame();
    std::vector<std::string> ids;
    for (const auto& [id, record] : game.levelSaveDatas) ids.push_back(id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(StoredLevel(), c.levelAfter);
    if (*c.logLine) EXPECT_TRUE(log.Contains(c.logLine));
    // Holds for an absent or empty section as well: finding nothing stored is a completed read,
    // unlike unreadable text.
    EXPECT_TRUE(game.HasLoaded());
}

// Version 2 keeps its records as they are, and a repeated id stays in its first place: tops,
// cat-act, tops gives tops, cat-act. A lower or absent version drops records without progress and
// turns completed flags into a stored level. The file index plus one counts, and the highest wins:
// cat-act is file 0 and gives 1, tops gives 2, so the result is 2. A stored 5 is not lowered to 1,
// and an id without a file adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionReadingTest,
    ::testing::Values(
        ReadingCase{"NewPlayer", "", 0, {}, 0, "json[levels] was empty"},
        ReadingCase{"NoLevels", R"({"version":2})", 0, {}, 0, "json[levels] was empty"},
        ReadingCase{"NullLevels", R"({"version":2,"levels":null})", 0, {}, 0, "json[levels] was empty"},
        ReadingCase{
            "CurrentKeepsEveryRecord",
            R"({"version":2,"levels":)" + Levels({{"tops", kNoProgress}, {"cat-act", kProgress}}) + "}",
            0,
            {"tops", "cat-act"},
            0,
            ""},
        ReadingCase{"ALaterDuplicateWinsInPlace",
                    R"({"version":2,"levels":)" +
                        Levels({{"tops", kNoProgress}, {"cat-act", kNoProgress}, {"tops", kProgress}}) + "}",
                    0,
                    {"tops", "cat-act"},
                    0,
                    ""},
        ReadingCase{
            "OlderDropsRecordsWithoutProgress",
            R"({"version":1,"levels":)" + Levels({{"tops", kNoProgress}, {"cat-act", kProgress}}) + "}",
            0,
            {"cat-act"},
            0,
            ""},
        ReadingCase{"OlderMigratesToTheLaterCompletedLevel",
                    R"({"levels":)" +
                        Levels({{"tops", R"({"completed":true})"}, {"cat-act", R"({"completed":true})"}}) +
                        "}",
                    0,
                    {},
                    2,
                    ""},
        ReadingCase{"MigrationNeverLowersTheStoredLevel",
                    R"({"levels":)" + Levels({{"cat-act", R"({"completed":true})"}}) + "}",
                    5,
                    {},
                    5,
                    ""},
        ReadingCase{"CompletedIdsOfNoFileChangeNothing",
                    R"({"version":0,"levels":)" + Levels({{"gone", R"({"completed":true})"}}) + "}",
                    3,
                    {},
                    3,
                    ""}),
    [](const auto& info) { return info.param.name; });

TEST_F(SectionTest, ARecordThatDoesNotFitItsLevelIsLoggedAndStartsAfresh) {
    struct Misfit {
        const char* name;
        std::string data;
    };
    // Each text departs from the level in one respect: one grid row of three, one hint flag of
    // three for ACT, no hint entry for CAT, 88 (X) where CAT has its A at (1, 1), and a hidden
    // cell at (0, 1), where no word runs.
    const Misfit misfits[] = {
        {"WrongRows",
         R"({"hint_indices":[{"key":"ACT","value":[false,false,false]},{"key":"CAT","value":[false,false,false]}],"character_grid":[[32,0,0]]})"},
        {"ShortHints",
         R"({"hint_indices":[{"key":"ACT","value":[false]},{"key":"CAT","value":[false,false,false]}],"character_grid":[[32,0,0],[32,32,32],[32,0,0]]})"},
        {"MissingWord",
         R"({"hint_indices":[{"key":"ACT","value":[false,false,false]}],"character_grid":[[32,0,0],[32,32,32],[32,0,0]]})"},
        {"WrongLetter",
         R"({"hint_indices":[{"key":"ACT","value":[false,false,false]},{"key":"CAT","value":[false,false,false]}],"character_grid":[[32,0,0],[32,88,32],[32,0,0]]})"},
        {"CellWhereNoWordIs",
         R"({"hint_indices":[{"key":"ACT","value":[false,false,false]},{"key":"CAT","value":[false,false,false]}],"character_grid":[[32,32,0],[32,32,32],[32,0,0]]})"},
    };
    for (const Misfit& m : misfits) {
        SCOPED_TRACE(m.name);
        // Without this, the message logged for the previous misfit would satisfy the check for
        // this one.
        log.Clear();
        Nilo::PlayerLevels::_PlayerLevelsData =
            R"({"save_data_grid":{"version":2,"levels":)" + Levels({{"cat-act", m.data}}) + "}}";
        auto& game = MakeGame();
        ASSERT_TRUE(game.StartLevel(0));
        EXPECT_TRUE(log.Contains("does not fit"));
        auto record = game.CurrentActiveLevel->levelSaveData;
        EXPECT_FALSE(record->HasChanged());
        EXPECT_EQ(record->characterGrid[1], (std::vector<char16_t>{32, 32, 32}));
        // The fresh record takes the misfit's place under the same id, so the next save no longer
        // carries the old one.
        EXPECT_EQ(game.FindRecord("cat-act"), record);
        engine::DestroyImmediate(game.gameObject()->parent());
    }
}

TEST_F(SectionTest, NothingReadMeansTheStoredSectionIsKeptByteForByte) {
    const std::string stored =
        R"({"save_data_grid":{"version":2,"levels":[{"id":"cat-act","data":{"found_words":["CAT"]}}]},"other":1})";

    // Read failed: the text is unreadable.
    Nilo::PlayerLevels::_PlayerLevelsData = "{not json";
    auto& broken = MakeGame();
    EXPECT_FALSE(broken.HasLoaded());
    // A null value tells the caller there is nothing to write, which is different from an empty
    // section.
    EXPECT_TRUE(broken.Save().is_null());
    EXPECT_TRUE(log.Contains("unreadable"));
    engine::DestroyImmediate(broken.gameObject()->parent());

    // Not read yet: no registry when it woke, registered later.
    engine::DestroyImmediate(Vesko::SaveManager::Instance()->gameObject());
    auto& early = MakeGame();
    EXPECT_FALSE(early.HasLoaded());
    auto* registry = engine::GameObject::Create("SaveManager")->AddComponent<Vesko::SaveManager>();
    registry->Register(early);
    // Set after the registration, so the controller has still not read it. Its own records are
    // empty, and writing them would lose the found CAT. The whole text comes back instead, with
    // the unrelated "other" key.
    Nilo::PlayerLevels::_PlayerLevelsData = stored;
    EXPECT_EQ(registry->Save(), stored);
}

TEST_F(SectionTest, AfterAMergeTheSectionReloadsAndTheNextSaveWritesTheMergedOne) {
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    EXPECT_FALSE(game.CurrentActiveLevel->levelSaveData->HasChanged());

    // The merged record has CAT found and 67, 65, 84 (C, A, T) across row 1, while the local
    // record has no changes of its own.
    const std::string merged =
        R"({"save_data_grid":{"version":2,"levels":[{"id":"cat-act","data":{"found_words":["CAT"],"hint_indices":[{"key":"ACT","value":[false,false,false]},{"key":"CAT","value":[false,false,false]}],"character_grid":[[32,0,0],[67,65,84],[32,0,0]],"extra_words":0,"level_seen":true}}],"last_completed_level_number":0}})";
    Nilo::PlayerLevels::_PlayerLevelsData = merged;
    Vesko::SaveManager::Instance()->Reload();
    // The level stays active across the reload and now uses the merged record.
    ASSERT_TRUE(game.CurrentActiveLevel);
    EXPECT_EQ(game.CurrentActiveLevel->levelSaveData->foundWords, std::vector<std::string>{"CAT"});
    // (1, 2) is CAT's last letter: the board on screen is updated too, not just the record behind
    // it.
    EXPECT_EQ(game.wordBoardGrid->CellAt(1, 2)->CurrentState, WordConnect::WordBoardCell::State::Found);
    EXPECT_EQ(SaveText(), merged);
}

}  // namespace
