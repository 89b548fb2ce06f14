// The storybooks' progress records and the questions asked of them: the next page to work on,
// the book in progress, the counts kept for analytics, the merge of two devices' progress, and the
// shipped books themselves.
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "player/ContentCatalogue.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "wardrobe/collections/CollectionProgressChecker.h"
#include "wardrobe/collections/CollectionsManager.h"

namespace {

using Nilo::App;
using Nilo::Collection;
using Nilo::CollectionsManager;
using Nilo::Collections::CollectionProgress;
using Nilo::Collections::CollectionProgressChecker;
using Nilo::Collections::SketchState;
using Name = Nilo::Enums::CollectionName;

// One-letter names keep the tables below readable as rows of pages: {R, S, N} is a book with its
// first page painted, its second drawn and its third untouched.
constexpr SketchState N = SketchState::NotStarted;
constexpr SketchState S = SketchState::Sketched;
constexpr SketchState R = SketchState::Rendered;

// Each page's index is its place in the list, so {R, N} gives page 0 painted and page 1 untouched.
// An empty list gives a record that names a book but holds no pages, a case several tables use.
CollectionProgress Record(Name name, std::vector<SketchState> pages) {
    CollectionProgress record(name);
    for (std::size_t i = 0; i < pages.size(); ++i)
        record.SketchesProgress.push_back({static_cast<int>(i), pages[i]});
    return record;
}

// Sketches and renders come out equal in number, so the argument is the book's page count. The
// picture names only fill the lists, and the title and cover keep their defaults.
Collection Book(Name name, int pages) {
    Collection book;
    book.CollectionName = name;
    for (int i = 0; i < pages; ++i) {
        book.Sketches.push_back("s" + std::to_string(i));
        book.Renders.push_back("r" + std::to_string(i));
    }
    return book;
}

// A file that can't be opened gives an empty string, not an error. Callers must check for that
// themselves wherever an empty text could pass for a good one.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CollectionsManagerTest : public testing_support::EngineTest {
protected:
    // The profile pointer is static and outlives a test, so each test puts in a fresh one.
    // Otherwise records written by one test would be read by the next.
    CollectionsManagerTest() {
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        manager = engine::GameObject::Create("CollectionsManager")->AddComponent<CollectionsManager>();
        // The books have 2, 3 and 2 pages, which decides when a record in the tests is full.
        // Collection4 is left out, so it can serve as the name of a book the manager doesn't have.
        manager->_Collections = {Book(Name::Collection1, 2), Book(Name::Collection2, 3),
                                 Book(Name::Collection3, 2)};
    }
    // Returned by reference: assigning to it or editing a page changes the very profile the
    // manager reads.
    std::vector<CollectionProgress>& records() { return App::m_PlayerProfile->CollectionsProgress; }
    CollectionsManager* manager;
};

// The rows fix the rule. Behind a painted page, the first unpainted one is next, drawn or not: {R,
// N, S} gives 1. With nothing painted, the first drawn page is next: {N, S, S} gives 1. An
// unpainted page ahead of the painted ones isn't offered, so {S, R, R} gives none.
TEST(CollectionProgressTest, TheNextPageAfterThePaintedOnes) {
    struct Row {
        const char* name;
        std::vector<SketchState> pages;
        int expected;  // page index, -1 for none
    };
    const Row rows[] = {
        {"no pages", {}, -1},
        {"nothing begun", {N, N}, -1},
        {"a drawn page, nothing painted", {N, S, S}, 1},
        {"the page after the first painted one", {R, N, S}, 1},
        {"a drawn page after a painted one", {R, S}, 1},
        {"all painted", {R, R}, -1},
        {"painted after an unpainted start", {S, R, R}, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto record = Record(Name::Collection1, row.pages);
        const auto* next = record.GetNextSketchAfterRendered();
        // Null means there is no next page. Turning it into -1 avoids reading through null and
        // can't be mistaken for a page, as indices start at 0.
        EXPECT_EQ(next ? next->SketchIndex : -1, row.expected);
    }
}

// Complete books are compared first, painted pages only on a tie, and a tie in both keeps the
// local side. Drawn pages count for nothing: {S} against no records at all is still a tie.
// Completeness is judged by the record's own pages, so a remote {R, R} beats five or six painted
// pages in unfinished books.
TEST(CollectionProgressTest, TheFurtherProgressWinsAMerge) {
    struct Row {
        const char* name;
        std::vector<CollectionProgress> local, remote;
        bool remoteWins;
    };
    const Row rows[] = {
        {"five painted pages here, one there, no book complete: local",
         {Record(Name::Collection1, {R, R, R, S}), Record(Name::Collection2, {R, R, N})},
         {Record(Name::Collection1, {R, S, S, S})},
         false},
        {"one complete book there only: remote, whatever the pages",
         {Record(Name::Collection1, {R, R, R, S}), Record(Name::Collection2, {R, R, R, N})},
         {Record(Name::Collection1, {R, R})},
         true},
        {"tied books, more painted pages there: remote",
         {Record(Name::Collection1, {R, S, S})},
         {Record(Name::Collection1, {R, R, N})},
         true},
        {"tied books, more drawn pages there but fewer painted: local",
         {Record(Name::Collection1, {R, R, N})},
         {Record(Name::Collection1, {R, S, S})},
         false},
        {"a full tie: local",
         {Record(Name::Collection1, {R, N})},
         {Record(Name::Collection2, {N, R})},
         false},
        {"an empty record is no complete book", {}, {Record(Name::Collection1, {})}, false},
        {"nothing here", {}, {Record(Name::Collection1, {S})}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Bound by reference on purpose: the result is one of the two arguments, and a copy would
        // have an address of its own and fail the check below.
        const auto& chosen = CollectionProgressChecker::DetermineFurtherProgress(row.local, row.remote);
        // Comparing addresses tells which side was picked even where the two sides' counts are
        // equal.
        EXPECT_EQ(&chosen, row.remoteWins ? &row.remote : &row.local);
    }
}

// The index follows the manager's list of books, not the order of the records: with records for
// Collection3 and then Collection1 complete, the answer is 1, the book with no record. A missing
// or empty record counts as not complete, and -1 means no book is left.
TEST_F(CollectionsManagerTest, TheBookInProgressIsTheFirstNotComplete) {
    struct Row {
        const char* name;
        std::vector<CollectionProgress> records;
        int index;
        bool firstStarted;
    };
    const Row rows[] = {
        {"no records", {}, 0, false},
        {"the first book drawn into", {Record(Name::Collection1, {S, N})}, 0, true},
        {"the first book complete", {Record(Name::Collection1, {R, R})}, 1, true},
        {"a later book complete, the second missing",
         {Record(Name::Collection3, {R, R}), Record(Name::Collection1, {R, R})},
         1,
         true},
        {"every book complete",
         {Record(Name::Collection1, {R, R}), Record(Name::Collection2, {R, R, R}),
          Record(Name::Collection3, {R, R})},
         -1,
         true},
        {"the first book's record empty", {Record(Name::Collection1, {})}, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole list is replaced, so nothing of the previous row remains. An index remembered
        // from that row would fail here, as the answer goes from 0 to 1 between the second and
        // third rows.
        records() = row.records;
        EXPECT_EQ(manager->GetCurrentCollectionIndex(), row.index);
        EXPECT_EQ(manager->IsFirstCollectionStarted(), row.firstStarted);
    }
}

TEST_F(CollectionsManagerTest, BooksAreFoundByNameAndFollowEachOther) {
    EXPECT_EQ(manager->GetCollectionByName(Name::Collection2), &manager->_Collections[1]);
    EXPECT_EQ(manager->GetCollectionByName(Name::Collection4), nullptr);
    // The record passed in has no pages: its name alone is enough to find the book that follows.
    EXPECT_EQ(manager->GetNextCollection(Record(Name::Collection1, {})), &manager->_Collections[1]);
    EXPECT_EQ(manager->GetNextCollection(Record(Name::Collection3, {})), nullptr);
    // An unknown book has no successor. Were a failed search treated as index -1, adding one would
    // wrongly give the first book.
    EXPECT_EQ(manager->GetNextCollection(Record(Name::Collection4, {})), nullptr);
}

TEST_F(CollectionsManagerTest, AShortRecordIsPaddedWithBlankPagesAndAMissingOneMade) {
    records() = {Record(Name::Collection2, {R})};
    auto* record = CollectionsManager::GetOrAddProgress(manager->_Collections[1]);
    ASSERT_NE(record, nullptr);
    // The painted page is kept and two blank ones are added behind it, up to the book's three
    // pages.
    EXPECT_EQ(*record, Record(Name::Collection2, {R, N, N}));
    // Adding a record can move the vector's elements, so a pointer into it from before this call
    // must not be used afterwards.
    auto* made = CollectionsManager::GetOrAddProgress(manager->_Collections[0]);
    ASSERT_NE(made, nullptr);
    // Two, not three: the first call filled up the existing record instead of adding another for
    // the same book.
    EXPECT_EQ(records().size(), 2u);
    // The new record goes at the end, so records stand in the order they were made and not in book
    // order.
    EXPECT_EQ(records()[1], Record(Name::Collection1, {N, N}));
}

TEST_F(CollectionsManagerTest, TheCountsAreKeptUntilAPageIsPaintedOrABookFinished) {
    records() = {Record(Name::Collection1, {R, R}), Record(Name::Collection2, {R, S, N})};
    // Two painted pages in the first book and one in the second make 3. This first reading is the
    // one kept.
    EXPECT_EQ(manager->GetTotalRenderedPages(), 3);
    EXPECT_EQ(manager->GetCachedNumberOfCompletedCollections(), 1);
    // Changed behind the manager's back, so the kept count stays at 3 until the manager is told.
    records()[1].SketchesProgress[1].State = R;
    EXPECT_EQ(manager->GetTotalRenderedPages(), 3) << "kept until told";
    manager->UpdateCacheAfterRenderingPage();
    EXPECT_EQ(manager->GetTotalRenderedPages(), 4);
    records()[1].SketchesProgress[2].State = R;
    manager->UpdateCacheAfterRenderingPage();
    // The second book is now fully painted, yet painting a page refreshes only the page count. The
    // count of finished books waits for OnCollectionCompleted.
    EXPECT_EQ(manager->GetCachedNumberOfCompletedCollections(), 1);
    manager->OnCollectionCompleted();
    EXPECT_EQ(manager->GetCachedNumberOfCompletedCollections(), 2);
}

// The shipped books: four, each of two pages or more, every picture there, each painted page its
// sketch with the colours in, and every text the screen shows in the English table.
TEST(CollectionsContentTest, TheShippedBooksArePaintableAndWritten) {
    const auto catalogue = Nilo::ContentCatalogue::Load(engine::Assets::Path("content"));
    ASSERT_EQ(catalogue.collections.size(), 4u);
    const std::string english = Read(engine::Assets::Path("localization/en.csv"));
    // The newline and the comma pin the whole key, so one key can't be found inside a longer one.
    // A key on the table's very first line would not be found, having no newline before it.
    const auto hasKey = [&](const std::string& key) {
        return english.find("\n" + key + ",") != std::string::npos;
    };
    // Matches a fill or stroke with its value, and the replacement keeps only the name. The space
    // in front and the equals sign behind keep out attributes such as stroke-width.
    const std::regex colours(R"((\s)(fill|stroke)="[^"]*")");
    for (std::size_t b = 0; b < catalogue.collections.size(); ++b) {
        const Collection& book = catalogue.collections[b];
        const std::string name = engine::EnumNames<Name>::ToName(book.CollectionName);
        SCOPED_TRACE(name);
        // The enum's values must count up from 0 in the order the books are loaded.
        EXPECT_EQ(book.CollectionName, static_cast<Name>(b)) << "in book order";
        EXPECT_GE(book.Sketches.size(), 2u);
        EXPECT_EQ(book.Sketches.size(), book.Renders.size());
        EXPECT_TRUE(hasKey(book.Title)) << book.Title;
        EXPECT_TRUE(std::filesystem::exists(engine::Assets::Path(book.CoverSprite + ".svg")));
        // Both lengths are checked because the comparison above doesn't stop the test when they
        // differ.
        for (std::size_t p = 0; p < book.Sketches.size() && p < book.Renders.size(); ++p) {
            SCOPED_TRACE(p);
            const std::string sketch = Read(engine::Assets::Path(book.Sketches[p] + ".svg"));
            const std::string render = Read(engine::Assets::Path(book.Renders[p] + ".svg"));
            // Without these two checks, a pair of missing pictures would both read as empty and
            // compare as equal.
            ASSERT_FALSE(sketch.empty());
            ASSERT_FALSE(render.empty());
            // With the colour values gone the two texts must match exactly, so a render may differ
            // from its sketch in colours but not in shapes.
            EXPECT_EQ(std::regex_replace(sketch, colours, "$1$2"),
                      std::regex_replace(render, colours, "$1$2"));
            // The lookahead lets fill="none" through, while a fill with a colour in it is a
            // failure.
            EXPECT_EQ(std::regex_search(sketch, std::regex(R"(\sfill="(?!none")[^"]*")")), false)
                << "a sketch is lines only";
            // Story keys count pages from 1 and are in lower case: page index 1 of a book named
            // Collection1 needs collection_story_collection1_2.
            std::string story = "collection_story_" + name + "_" + std::to_string(p + 1);
            // The cast matters: passing a negative char to tolower is undefined.
            for (char& c : story) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(hasKey(story)) << story;
        }
    }
}

}  // namespace
