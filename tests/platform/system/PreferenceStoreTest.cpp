/*
 * Checks that preferences behave alike in memory and on disk, survive a reopen and get past a
 * damaged file. ExpectTypedBehaviour runs one script against the PreferenceStore interface, so a
 * rule added there binds both stores. The reopening test calls Save() and then opens a second
 * store on the same folder, so its values can come from the disk alone. PlayerPrefs is a static
 * front that passes calls to whichever store is set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/system/FilePreferenceStore.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/MemoryPreferenceStore.h"
#include "platform/system/PlayerPrefs.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Directory iteration has no specified order, so the names are sorted to make comparisons
    // stable.
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectTypedBehaviour(PreferenceStore& store) {
    store.SetInt("level", 3);
    store.SetFloat("volume", 0.35f);
    store.SetString("name", "Mira \U0001F375");
    EXPECT_EQ(store.GetInt("level", -1), 3);
    EXPECT_EQ(store.GetFloat("volume", -1), 0.35f);
    EXPECT_EQ(store.GetString("name", "?"), "Mira \U0001F375");
    EXPECT_EQ(store.GetFloat("level", -1), -1);  // a key keeps the type it was set with
    EXPECT_EQ(store.GetString("missing", "?"), "?");
    // NaN is refused and the earlier value stays.
    store.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.GetFloat("volume", -1), 0.35f);
    // A key has one type at a time: setting a string drops the int, so GetInt then falls back.
    store.SetString("level", "three");
    EXPECT_EQ(store.GetString("level"), "three");
    EXPECT_EQ(store.GetInt("level", -1), -1);
    store.DeleteKey("level");
    EXPECT_FALSE(store.HasKey("level"));
    EXPECT_TRUE(store.HasKey("name"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
}

TEST(PreferenceStoreTest, BothStoresBehaveAlike) {
    MemoryPreferenceStore memory;
    ExpectTypedBehaviour(memory);
    testing_support::TempDir dir;
    FilePreferenceStore file(dir.path());
    ExpectTypedBehaviour(file);
}

TEST(PreferenceStoreTest, SavedValuesSurviveReopening) {
    testing_support::TempDir dir;
    {
        FilePreferenceStore store(dir.path());
        // The smallest int, written as a subtraction because 2147483648 does not fit an int before
        // the minus is applied.
        store.SetInt("coins", -2147483647 - 1);
        store.SetFloat("volume", 0.1f);
        store.SetString("language", "fr-FR");
        store.SetString("quote", "say \"hi\"\n\\");
        ASSERT_TRUE(store.Save());
    }
    FilePreferenceStore reopened(dir.path());
    EXPECT_EQ(reopened.GetInt("coins"), -2147483647 - 1);
    EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);  // bit-exact, not just close
    EXPECT_EQ(reopened.GetString("language"), "fr-FR");
    EXPECT_EQ(reopened.GetString("quote"), "say \"hi\"\n\\");
    EXPECT_EQ(FilesIn(dir.path()), std::vector<fs::path>{FilePreferenceStore::FileName});

    reopened.DeleteKey("coins");
    ASSERT_TRUE(reopened.Save());
    EXPECT_FALSE(FilePreferenceStore(dir.path()).HasKey("coins"));
}

TEST(PreferenceStoreTest, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
    testing_support::TempDir dir;
    const auto path = dir.path() / FilePreferenceStore::FileName;
    // One text is cut off and the other is sound JSON with an array where an object is needed;
    // both count as corrupt.
    for (const char* damaged : {"{\"ints\":{\"coins\":5", "[1,2]"}) {
        ASSERT_TRUE(Files::WriteAtomic(path, damaged));
        LogCapture log;
        FilePreferenceStore store(dir.path());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_TRUE(log.Contains("kept as", LogLevel::Error));
        EXPECT_FALSE(fs::exists(path));
        store.SetInt("coins", 1);
        EXPECT_TRUE(store.Save());
        // Removes the newly saved file, so that just the two files put aside remain to be counted.
        fs::remove(path);
    }
    // Both damaged files are still there to look at, under distinct names.
    auto names = FilesIn(dir.path());
    ASSERT_EQ(names.size(), 2u);
    for (const auto& name : names) EXPECT_TRUE(name.string().starts_with("prefs.json.corrupt-")) << name;
    // The first damaged file also sorts first, so the suffixes follow the order in which the files
    // were put aside.
    EXPECT_EQ(Files::ReadAll(dir.path() / names[0]), "{\"ints\":{\"coins\":5");
}

TEST(PreferenceStoreTest, BadEntriesAreSkippedNotFatal) {
    testing_support::TempDir dir;
    ASSERT_TRUE(
        Files::WriteAtomic(dir.path() / FilePreferenceStore::FileName,
                           R"({"ints":{"ok":1,"bad":"x","big":99999999999},"floats":{"f":2},"strings":[]})"));
    LogCapture log;
    FilePreferenceStore store(dir.path());
    EXPECT_EQ(store.GetInt("ok"), 1);
    EXPECT_FALSE(store.HasKey("bad"));
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_EQ(store.GetFloat("f"), 2.0f);
    // One warning each: "bad" is text, "big" exceeds an int, and "strings" is an array instead of
    // an object. The float written as a whole number is accepted.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
}

TEST(PreferenceStoreTest, PlayerPrefsForwardsToTheCurrentStore) {
    PlayerPrefs::SetInt("early", 1);  // before set-up: lands in the default memory store
    EXPECT_EQ(PlayerPrefs::GetInt("early"), 1);

    auto store = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefs::SetStore(store);
    PlayerPrefs::SetString("name", "Mira");
    EXPECT_EQ(store->GetString("name"), "Mira");
    // Switching stores carries nothing over, so "early" is not found in the new one.
    EXPECT_FALSE(PlayerPrefs::HasKey("early"));
    EXPECT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

}  // namespace
}  // namespace engine
