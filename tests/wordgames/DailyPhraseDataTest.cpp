/*
 * Covers the data behind the daily phrase and the shipped texts it relies on. The first tests read
 * small tables given in the code, to fix how rows are split, counted and bounded. The next ones
 * save, load and reload a player's progress, including damaged records, which must be mended or
 * dropped without losing the current phrase number. The last ones read the shipped phrase table,
 * levels, boards and dictionary, and check that phrases can be guessed and that board and level
 * words can be looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/services/LocalDictionary.h"
#include "platform/system/Assets.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Strings.h"
#include "support/EngineTest.h"
#include "wordgames/dailyphrase/CSVReader.h"
#include "wordgames/dailyphrase/DailyProgress.h"
#include "wordgames/wordconnect/GameController.h"
#include "wordgames/wordconnect/LevelData.h"

namespace {

using engine::Json;
using engine::JsonValue;
using Nilo::CSVReader;
using Nilo::DailyProgress;

// Joins each row into one string, such as "pick up|lift", so that whole tables compare as lists
// and a failure prints readable rows.
std::vector<std::string> Phrases(const std::vector<CSVReader::DailyPhraseData>& rows) {
    std::vector<std::string> phrases;
    for (const auto& row : rows) phrases.push_back(row.Phrase + "|" + row.Definition);
    return phrases;
}

TEST(DailyPhraseTableTest, RowsFollowTheHeaderWithLineEndsAndBlankLinesLeftOut) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"plain",
         "phrase,definition\ncall it a day,stop working\npick up,take and lift upward\n",
         {"call it a day|stop working", "pick up|take and lift upward"}},
        {"CRLF",
         "phrase,definition\r\ncall it a day,stop working\r\npick up,lift\r\n",
         {"call it a day|stop working", "pick up|lift"}},
        {"no last line end", "phrase,definition\ncall it a day,stop working", {"call it a day|stop working"}},
        {"blank lines",
         "phrase,definition\n\ncall it a day,stop working\n\r\n\n",
         {"call it a day|stop working"}},
        {"further fields", "phrase,definition\npick up,lift,extra\n", {"pick up|lift"}},
        {"header only", "phrase,definition\n", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 100 in the next check is above the size of each table here, so the count
        // and the full read must both give exactly the expected rows.
        EXPECT_EQ(CSVReader::CountRows(c.text), static_cast<int>(c.rows.size()));
        EXPECT_EQ(Phrases(CSVReader::ReadCsvLines(c.text, 100)), c.rows);
        // A short table: the rows there are, and nothing past its end.
        EXPECT_EQ(Phrases(CSVReader::ReadCsvLines(c.text, 1)).size(),
                  std::min<std::size_t>(1, c.rows.size()));
        // Rows count from 0, so the row count itself is the first index past the end: with two
        // rows, 0 and 1 exist and 2 gives nothing. For an empty table that index is 0.
        EXPECT_FALSE(CSVReader::ReadCsvLine(c.text, static_cast<int>(c.rows.size())));
        EXPECT_FALSE(CSVReader::ReadCsvLine(c.text, -1));
        if (!c.rows.empty()) {
            const auto first = CSVReader::ReadCsvLine(c.text, 0);
            ASSERT_TRUE(first);
            EXPECT_EQ(first->Phrase + "|" + first->Definition, c.rows[0]);
        }
    }
}

TEST(DailyPhraseTableTest, APhraseHoldsLettersSpacesApostrophesAndFullStops) {
    for (char c : std::string("azAZ '.")) EXPECT_TRUE(CSVReader::Allowed(c)) << c;
    // The last character is a byte outside ASCII, which is negative where char is signed, so the
    // check must hold for such values too.
    for (char c : std::string("-,!?0\t\xC3")) EXPECT_FALSE(CSVReader::Allowed(c)) << c;
}

class DailyProgressTest : public testing_support::EngineTest {
protected:
    // Wraps a section in a whole save, next to an empty grid, because Deserialize takes the text
    // of the complete save and finds its own section in it.
    static std::string LevelSave(const JsonValue& section) {
        JsonValue root = JsonValue::object();
        root["save_data_grid"] = JsonValue::object();
        root["DailyProgress"] = section;
        return root.dump();
    }
};

TEST_F(DailyProgressTest, TheSectionRoundTripsWithItsPhraseNamedAfterTheTwoKeys) {
    DailyProgress progress;
    progress.phraseLevel = 7;
    progress.lettersPressed = {"E", "Q"};
    progress.petalsLost = 1;
    const JsonValue saved = progress.Save();
    EXPECT_EQ(saved.dump(), R"({"lettersPressed":["E","Q"],"petalsLost":1,"phraseLevel":7})");

    DailyProgress read;
    // The second argument is the phrase now being played. It matches the saved 7 here; a record of
    // another phrase would be dropped.
    EXPECT_TRUE(read.Deserialize(LevelSave(saved), 7));
    EXPECT_EQ(read.lettersPressed, (std::vector<std::string>{"E", "Q"}));
    EXPECT_EQ(read.petalsLost, 1);

    // After a loss the screen keeps its letters, but a save stores an empty record.
    progress.lost = true;
    // Only the written record is emptied. It keeps phrase 7, so loading it gives that phrase with
    // no guesses, while the object in memory still holds both letters.
    EXPECT_EQ(progress.Save().dump(), R"({"lettersPressed":[],"petalsLost":0,"phraseLevel":7})");
    EXPECT_EQ(progress.lettersPressed.size(), 2u);
}

TEST_F(DailyProgressTest, DamagedValuesAndAnotherPhrasesRecordAreMendedOrDroppedWithALogLine) {
    struct Case {
        const char* name;
        const char* section;
        std::vector<std::string> letters;
        int petals;
        bool logged;
    };
    // Each record is read as phrase 3. Lost petals are held between 0 and 4, so 9 becomes 4 and -2
    // becomes 0. A letter must be a single capital, so only Z survives the mixed list. A record of
    // phrase 2 is dropped whole, letters and petals alike.
    const Case cases[] = {
        {"absent phrase: the current one", R"({"lettersPressed":["A"],"petalsLost":2})", {"A"}, 2, false},
        {"too many petals", R"({"lettersPressed":[],"petalsLost":9,"phraseLevel":3})", {}, 4, true},
        {"negative petals", R"({"petalsLost":-2})", {}, 0, true},
        {"petals as text", R"({"petalsLost":"2"})", {}, 0, true},
        {"bad letters", R"({"lettersPressed":["a","BC","",7,null,"Z"]})", {"Z"}, 0, true},
        {"letters not a list", R"({"lettersPressed":"ABC","petalsLost":1})", {}, 1, true},
        {"another phrase", R"({"lettersPressed":["A"],"petalsLost":2,"phraseLevel":2})", {}, 0, true},
        {"a phrase that is text", R"({"lettersPressed":["A"],"phraseLevel":"3"})", {}, 0, true},
        {"not a record", R"([1,2])", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a warning from the case before would count for this one.
        log.Clear();
        DailyProgress progress;
        progress.Deserialize(LevelSave(Json::Parse(c.section).value), 3);
        EXPECT_EQ(progress.lettersPressed, c.letters);
        EXPECT_EQ(progress.petalsLost, c.petals);
        EXPECT_EQ(progress.phraseLevel, 3);
        // Asks only whether something was logged, not how many lines, so a record with several bad
        // values may log more than once.
        EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error) > 0, c.logged);
    }
    DailyProgress none;
    // With no section of its own, or no readable save at all, loading reports false and leaves the
    // progress empty.
    EXPECT_FALSE(none.Deserialize(R"({"save_data_grid":{}})", 0));
    EXPECT_FALSE(none.Deserialize("not json", 0));
    EXPECT_TRUE(none.lettersPressed.empty());
}

TEST_F(DailyProgressTest, AReloadReadsTheMergedSectionThroughTheGame) {
    DailyProgress progress;
    progress.phraseLevel = 4;
    progress.lettersPressed = {"A"};
    // Without the game: read for the phrase it holds.
    progress.Reload(Json::Parse(R"({"lettersPressed":["B","C"],"petalsLost":1,"phraseLevel":4})").value);
    EXPECT_EQ(progress.lettersPressed, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(progress.petalsLost, 1);
    // With the game: it is handed the section to set its phrase up again.
    JsonValue handed;
    // The section handed over has neither petals nor a phrase number and must arrive unchanged, as
    // filling them in is left to the receiver. The variable starts as null, so the comparison also
    // proves that the callback ran.
    progress.reloaded = [&](const JsonValue& section) { handed = section; };
    progress.Reload(Json::Parse(R"({"lettersPressed":["D"]})").value);
    EXPECT_EQ(handed.dump(), R"({"lettersPressed":["D"]})");
}

}  // namespace

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. A missing file is
// recorded as a failure and the caller goes on with an empty text.
std::string Shipped(const std::string& relative) {
    auto text = engine::Files::ReadAll(engine::Assets::Path(relative));
    EXPECT_TRUE(text) << relative;
    return text.value_or("");
}

TEST(ShippedPhrasesTest, EveryRowIsAGuessablePhraseWithAPlainDefinition) {
    const std::string table = Shipped("wordgames/dailyphrase/phrases.csv");
    EXPECT_TRUE(table.starts_with("phrase,definition\n"));
    // The limit lies well above the expected 449 rows, so an added row changes the count instead
    // of being cut off.
    const auto rows = CSVReader::ReadCsvLines(table, 1000);
    ASSERT_EQ(rows.size(), 449u);
    std::set<std::string> phrases;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [phrase, definition] = rows[i];
        SCOPED_TRACE(std::to_string(i) + ": " + phrase);
        EXPECT_TRUE(phrases.insert(phrase).second) << "repeated";
        EXPECT_NE(phrase.find(' '), std::string::npos) << "one word";
        EXPECT_EQ(phrase.find("  "), std::string::npos);
        EXPECT_FALSE(phrase.starts_with(' ') || phrase.ends_with(' '));
        for (char c : phrase) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == ' ' || c == '\'') << c;
        // The limit is per word, not per phrase: a long phrase passes as long as each of its words
        // has at most 8 characters.
        for (const auto& word : engine::Strings::Split(phrase, " ")) EXPECT_LE(word.size(), 8u) << word;
        EXPECT_FALSE(definition.empty());
        EXPECT_FALSE(definition.ends_with('.'));
    }
    // The first phrase leaves M, I and S once T, H, E, B, O and A are given; the second, the hint
    // lesson, has no punctuation to reveal.
    std::set<char> left;
    // The first phrase is "time sheet": taking t, h and e away from its letters t, i, m, e, s and
    // h leaves i, m and s. The set drops repeats and the space is skipped.
    for (char c : rows[0].Phrase)
        if (c != ' ' && std::string("thebao").find(c) == std::string::npos) left.insert(c);
    EXPECT_EQ(left, (std::set<char>{'i', 'm', 's'}));
    EXPECT_EQ(rows[1].Phrase.find('\''), std::string::npos);
    EXPECT_NE(Shipped("wordgames/dailyphrase/WordNet-LICENSE.txt").find("WordNet"), std::string::npos);
}

TEST(ShippedDictionaryTest, EveryWordOfTheBoardsAndLevelsHasAnEntry) {
    engine::services::LocalDictionary dictionary(engine::Assets::Path("wordgames/dictionary/entries.tsv"));
    std::vector<std::string> words;
    std::vector<std::string> names, texts;
    WordConnect::GameController::LoadLevelFiles(engine::Assets::Path("wordgames/wordconnect"), names, texts);
    ASSERT_FALSE(texts.empty());
    for (auto& text : texts) {
        WordConnect::LevelData level(text);
        for (const auto& word : level.Words()) words.push_back(word.Word);
    }
    const auto boards = std::filesystem::path(engine::Assets::Path("wordgames/wordsearch"));
    for (const auto& entry : std::filesystem::directory_iterator(boards)) {
        // Other files in the folder are not boards and may have no list of words.
        if (!entry.path().filename().string().starts_with("board_")) continue;
        const auto node =
            engine::Json::Parse(Shipped("wordgames/wordsearch/" + entry.path().filename().string()));
        for (const auto& word : node.value["words"]) words.push_back(word.get<std::string>());
    }
    // Guards the loop below, which would pass without checking anything if the levels and boards
    // gave no words.
    ASSERT_GT(words.size(), 1000u);
    // Level words are in capitals, so they are lowered before the lookup.
    for (const auto& word : words)
        EXPECT_FALSE(dictionary.Find(engine::Strings::ToLower(word)).empty()) << word;
    EXPECT_NE(Shipped("wordgames/dictionary/WordNet-LICENSE.txt").find("WordNet"), std::string::npos);
}

}  // namespace
