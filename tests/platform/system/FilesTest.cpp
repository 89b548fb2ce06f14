/*
 * Checks atomic file writing and the choice of data folders against a real temporary directory.
 * The file tests write, read back and often count directory entries, so that a leftover temporary
 * shows up as well as wrong content. The folder tests change environment variables and the
 * configured root, which belong to the whole process, so their fixture resets the root and
 * restores the variables around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Log.h"
#include "support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(FilesTest, WriteAtomicReplacesTheWholeFile) {
    testing_support::TempDir dir;
    const auto path = dir / "save.json";
    EXPECT_FALSE(Files::ReadAll(path));
    ASSERT_TRUE(Files::WriteAtomic(path, "a long first version"));
    // The length is passed because the text holds a zero byte: 5 letters, the zero and 3 more make
    // 9, where a plain C string would stop at 5. It is also shorter than the first version, so
    // leftover old bytes would show.
    ASSERT_TRUE(Files::WriteAtomic(path, std::string("short\0bin", 9)));
    EXPECT_EQ(Files::ReadAll(path), std::string("short\0bin", 9));
    ASSERT_TRUE(Files::WriteAtomic(path, ""));
    EXPECT_EQ(Files::ReadAll(path), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(FilesTest, FailedWriteLeavesTheOldFileWhole) {
    testing_support::TempDir dir;
    const auto path = dir / "save.json";
    const std::string old(100'000, 'o');
    ASSERT_TRUE(Files::WriteAtomic(path, old));

    LogCapture log;
    Files::SetWriteFailureAfterBytes(50'000);
    const bool written = Files::WriteAtomic(path, std::string(100'000, 'n'));
    // The failure setting is static, so it is switched off before the expectations; left on, it
    // would reach later writes.
    Files::SetWriteFailureAfterBytes(std::nullopt);

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadAll(path), old);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
              1);  // no temporary left
    EXPECT_TRUE(log.Contains("old file is kept", LogLevel::Error));
}

TEST(FilesTest, WriteMakesAMissingFolderAndFailsCleanlyWhenItCannot) {
    testing_support::TempDir dir;
    LogCapture log;
    EXPECT_TRUE(Files::WriteAtomic(dir / "new" / "folder" / "file", "x"));
    EXPECT_EQ(Files::ReadAll(dir / "new" / "folder" / "file"), "x");

    ASSERT_TRUE(Files::WriteAtomic(dir / "plain", "a file, not a folder"));
    // "plain" is a file, so no folder can be made at that path.
    EXPECT_FALSE(Files::WriteAtomic(dir / "plain" / "file", "x"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(FilesTest, FilesOfOneFolderShareOneFolderFlush) {
    testing_support::TempDir dir;
    LogCapture log;
    // With false as the last argument, the two writes leave the folder flush to the one
    // FlushFolder call below.
    ASSERT_TRUE(Files::WriteAtomic(dir / "a.json", "first", false));
    ASSERT_TRUE(Files::WriteAtomic(dir / "b.json", "second", false));
    EXPECT_TRUE(Files::FlushFolder(dir.path()));
    EXPECT_EQ(Files::ReadAll(dir / "a.json"), "first");
    EXPECT_EQ(Files::ReadAll(dir / "b.json"), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    EXPECT_FALSE(Files::FlushFolder(dir / "missing"));
    EXPECT_TRUE(log.Contains("cannot flush folder", LogLevel::Warning));
}

TEST(FilesTest, KeepAsideNeverReusesAName) {
    testing_support::TempDir dir;
    auto first = Files::AsideName(dir / "rec.json", "unreadable");
    // The first name is taken by a real file before the second is asked for, so handing it out
    // again would endanger that file.
    ASSERT_TRUE(Files::WriteAtomic(first, "old"));
    auto second = Files::AsideName(dir / "rec.json", "unreadable");
    EXPECT_NE(first, second);
    ASSERT_TRUE(Files::WriteAtomic(dir / "rec.json", "bad"));
    auto kept = Files::KeepAside(dir / "rec.json", "unreadable");
    ASSERT_TRUE(kept);
    EXPECT_EQ(Files::ReadAll(*kept), "bad");
    EXPECT_EQ(Files::ReadAll(first), "old");
}

class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folders::Reset();
        SaveEnv("TAMBREL_DATA_DIR");
        SaveEnv("XDG_DATA_HOME");
        SaveEnv("HOME");
    }
    void TearDown() override {
        Folders::Reset();
        for (const auto& [name, value] : saved_)
            value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
    }
    void SaveEnv(const char* name) {
        const char* value = std::getenv(name);
        // The value is copied, since the pointer from getenv may go stale once setenv changes the
        // variable. An empty optional records that it was unset, so TearDown can unset it again.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }

    testing_support::TempDir dir;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(FoldersTest, RootComesFromOptionThenEnvironment) {
    ::setenv("TAMBREL_DATA_DIR", (dir / "env").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    ::setenv("HOME", (dir / "home").c_str(), 1);

    ASSERT_TRUE(Folders::Configure(dir / "option"));
    EXPECT_EQ(Folders::PersistentDataPath(), dir / "option" / "persistent");
    EXPECT_EQ(Folders::AppFilesPath(), dir / "option" / "files");
    EXPECT_TRUE(fs::is_directory(Folders::PersistentDataPath()));
    EXPECT_TRUE(fs::is_directory(Folders::AppFilesPath()));

    const std::pair<const char*, fs::path> order[] = {
        {"TAMBREL_DATA_DIR", dir / "env"},
        {"XDG_DATA_HOME", dir / "xdg" / "tambrel"},
        {"HOME", dir / "home" / ".local" / "share" / "tambrel"},
    };
    // Each pass resolves the root and then unsets the variable that won, so the next pass falls to
    // the next one: "env" as given, then "xdg/tambrel", then "home/.local/share/tambrel". Reset
    // must come first, as a root once configured is not replaced.
    for (const auto& [unsetAfter, expected] : order) {
        Folders::Reset();
        ASSERT_TRUE(Folders::Configure());
        EXPECT_EQ(Folders::DataRoot(), expected);
        ::unsetenv(unsetAfter);
    }
}

TEST_F(FoldersTest, RootIsFixedForTheRun) {
    ASSERT_TRUE(Folders::Configure(dir / "first"));
    LogCapture log;
    EXPECT_FALSE(Folders::Configure(dir / "second"));
    EXPECT_EQ(Folders::DataRoot(), dir / "first");
    EXPECT_TRUE(log.Contains("ignoring", LogLevel::Warning));
}

TEST_F(FoldersTest, RelativeXdgIsIgnored) {
    ::unsetenv("TAMBREL_DATA_DIR");
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    ::setenv("HOME", dir.path().c_str(), 1);
    // The relative path is passed over and HOME supplies the root; it is not joined to the working
    // directory.
    ASSERT_TRUE(Folders::Configure());
    EXPECT_EQ(Folders::DataRoot(), dir / ".local" / "share" / "tambrel");
}

}  // namespace
}  // namespace engine
