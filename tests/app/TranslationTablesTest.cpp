// The shipped text tables: one per language, each holding exactly the English table's keys, each
// text with the English text's placeholders, and every line read by the game's own reader as one
// key and one text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace {

using Nilo::Language;
using Nilo::LocalizationManager;

// The assets root comes from TAMBREL_ASSETS when it is set. Otherwise it is the relative folder
// "assets", so the tests must then run from the folder that holds it.
std::filesystem::path TablesFolder() {
    const char* assets = std::getenv("TAMBREL_ASSETS");
    return (assets ? std::filesystem::path(assets) : std::filesystem::path("assets")) / "localization";
}

// What one pass over a table yields. Faults are gathered in `problems` instead of failing on the
// spot, so the same reading serves the shipped tables, where the list must be empty, and the
// broken samples, where it must not.
struct Table {
    std::string name;
    std::map<std::string, std::string> texts;
    std::vector<std::string> problems;
};

// The lines of a table as the reader sees them, with what would make it read a line wrongly: an
// unbalanced quote, a comma outside the quotes of the text, a key met twice.
Table Read(const std::string& name, const std::string& csv) {
    Table table{name, {}, {}};
    int lines = 0;
    std::size_t pos = 0;
    while (pos < csv.size()) {
        // Either line-end character ends a piece. A line ended by "\r\n" therefore leaves an empty
        // piece after it, which is skipped below and not counted in `lines`.
        std::size_t end = csv.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = csv.size();
        const std::string line = csv.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty()) continue;
        ++lines;
        // Each quote flips `quoted`, so a comma between two quotes splits nothing: b,"two, three"
        // has 2 quotes and 2 fields, while a,one, two has 3 fields.
        int quotes = 0, fields = 1;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') {
                ++quotes;
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                ++fields;
            }
        }
        if (quotes != 0 && quotes != 2) table.problems.push_back("stray quote: " + line);
        if (fields != 2) table.problems.push_back("not one key and one text: " + line);
    }
    // The capture must exist before the reader runs, so that what the reader logs can be added to
    // the problems below.
    engine::LogCapture log;
    int entries = 0;
    LocalizationManager::ParseCsv(csv, [&](std::string key, std::string text) {
        ++entries;
        // emplace leaves an existing entry alone, so the first text of a repeated key is kept and
        // the second is only reported.
        if (!table.texts.emplace(key, text).second) table.problems.push_back("key twice: " + key);
    });
    // The lines counted by hand are held against the entries the reader handed over, which shows a
    // line that it dropped, joined or split.
    if (entries != lines)
        table.problems.push_back(std::to_string(lines) + " lines but " + std::to_string(entries) + " texts");
    for (const auto& line : log.Lines()) table.problems.push_back("reader: " + line.text);
    return table;
}

// Gives nullopt when the file cannot be read, which callers must tell apart from a table that was
// read but has problems.
std::optional<Table> Load(const std::string& name) {
    auto csv = engine::Files::ReadAll(TablesFolder() / (name + ".csv"));
    if (!csv) return std::nullopt;
    return Read(name, *csv);
}

// The placeholders of a text, "{0}" and the like, in order.
std::multiset<std::string> Placeholders(const std::string& text) {
    // A multiset ignores position but keeps repeats: a translation may move {0} behind {1}, yet
    // one that uses {0} once where the English has it twice differs.
    std::multiset<std::string> found;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        found.insert(text.substr(open, close - open + 1));
    }
    return found;
}

std::vector<Table> Translations() {
    std::vector<Table> tables;
    for (const auto& member : engine::EnumNames<Language>::Members()) {
        // `undefined` has no table to look for, and English is the measure that the others are
        // compared with.
        if (member.value == Language::undefined || member.value == Language::en) continue;
        auto table = Load(std::string(member.name));
        // A missing table fails the calling test, but the loop goes on, so the remaining languages
        // are still checked.
        EXPECT_TRUE(table) << "no table for " << member.name;
        if (table) tables.push_back(std::move(*table));
    }
    return tables;
}

TEST(TranslationTables, EveryLanguageHasATableThatReadsLineByLine) {
    auto english = Load("en");
    ASSERT_TRUE(english);
    EXPECT_TRUE(english->problems.empty()) << ::testing::PrintToString(english->problems);
    for (const Table& table : Translations())
        EXPECT_TRUE(table.problems.empty()) << table.name << ": " << ::testing::PrintToString(table.problems);
}

TEST(TranslationTables, EachHoldsExactlyTheEnglishKeysWithTheirPlaceholders) {
    auto english = Load("en");
    ASSERT_TRUE(english);
    for (const Table& table : Translations()) {
        SCOPED_TRACE(table.name);
        for (const auto& [key, text] : english->texts) {
            auto it = table.texts.find(key);
            if (it == table.texts.end()) {
                ADD_FAILURE() << "missing " << key << ": every text of en.csv needs its translation in "
                              << table.name << ".csv";
                // There is no entry to look at for this key, so the two checks below must be
                // passed over.
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << key;
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << key << ": " << it->second;
        }
        // The loop above finds keys that are missing; this one finds keys that English does not
        // have. Together they make the two key sets equal.
        for (const auto& [key, text] : table.texts)
            EXPECT_TRUE(english->texts.contains(key)) << "only in this table: " << key;
    }
}

// The checks themselves catch the faults they are for.
TEST(TranslationTables, TheChecksFindBrokenLines) {
    struct Case {
        const char* csv;
        const char* problem;
    } cases[] = {
        {"a,one, two\n", "not one key and one text"},
        {"a,\"one \"two\" three\"\n", "stray quote"},
        {"a,\"open\n", "stray quote"},
        {"a,one\na,two\n", "key twice"},
        {"lonely\n", "lines but"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.csv);
        Table table = Read("case", c.csv);
        bool seen = false;
        // One broken line can cause several problems, so it is enough that one of them holds the
        // expected words.
        for (const auto& p : table.problems) seen |= p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(seen) << ::testing::PrintToString(table.problems);
    }
    EXPECT_TRUE(Read("good", "a,one\nb,\"two, three\"\n").problems.empty());
    EXPECT_EQ(Placeholders("{1} of {0}, {0}"), (std::multiset<std::string>{"{0}", "{0}", "{1}"}));
}

}  // namespace
