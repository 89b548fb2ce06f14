/*
 * Checks which addresses may be opened and how an accepted one is handed to an external program.
 * The local opener is pointed at a small shell script that records its arguments in a file, and
 * the tests wait for that file because the program may finish after Open returns. The fake opener
 * is checked for applying the same kind of filter while starting nothing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/services/FakeUrlOpener.h"
#include "platform/services/LocalUrlOpener.h"
#include "platform/system/Log.h"
#include "support/TempDir.h"

using namespace engine::services;

namespace {

TEST(UrlOpenerTest, OnlyWebAndMailAddressesAreAllowed) {
    for (const char* url : {"http://example.com", "https://example.com/a?b=c", "HTTPS://EXAMPLE.COM",
                            "mailto:help@example.com?subject=Support"})
        EXPECT_TRUE(UrlOpener::IsAllowed(url)) << url;
    for (const char* url : {"", "example.com", "file:///etc/passwd", "javascript:alert(1)",
                            "ftp://example.com", "http:example.com", "https://",
                            "mailto:", "-http://example.com", "xdg-open http://x", "fb://page/1"})
        EXPECT_FALSE(UrlOpener::IsAllowed(url)) << url;
}

// A stand-in for xdg-open that writes how many arguments it got, and the first, next to itself.
class LocalUrlOpenerTest : public ::testing::Test {
protected:
    // Must stay the first member, since the two paths below are built from it.
    testing_support::TempDir dir;
    std::filesystem::path launcher = dir / "opener";
    std::filesystem::path record = dir / "args.txt";

    void SetUp() override {
        // The script writes to a ".part" file and then renames it, so the record appears only when
        // complete and Recorded cannot read half of it. The execute permission set afterwards is
        // needed to launch it.
        std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << record.string()
                                << ".part\"\n"
                                << "mv \"" << record.string() << ".part\" \"" << record.string() << "\"\n";
        ::chmod(launcher.c_str(), 0755);
    }
    // Polls for up to 5000 rounds of 2 ms, about ten seconds at least, and returns an empty string
    // if no record appeared.
    std::string Recorded() {
        for (int i = 0; i < 5000 && !std::filesystem::exists(record); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::ifstream in(record);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(LocalUrlOpenerTest, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    LocalUrlOpener opener(launcher.string());
    // Spaces, quotes, a semicolon, backquotes and $( ) would split the address or run commands if
    // a shell ever parsed it. The count of 1 proves it stayed whole, and a missing "pwned" file
    // proves that touch did not run.
    const std::string url = "https://example.com/a b;touch pwned $(id) `id` \"q\" 'x'&y=1";
    ASSERT_TRUE(opener.Open(url));
    EXPECT_EQ(Recorded(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(LocalUrlOpenerTest, RefusedAddressesStartNothing) {
    engine::LogCapture log;
    LocalUrlOpener opener(launcher.string());
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_TRUE(log.Contains("Refused to open", engine::LogLevel::Warning));
    // An allowed address goes last so that there is a record to wait for; its content must be this
    // address.
    ASSERT_TRUE(opener.Open("mailto:help@example.com"));
    EXPECT_EQ(Recorded(), "1\nmailto:help@example.com\n") << "only the allowed address ran the opener";
}

TEST(FakeUrlOpenerTest, KeepsOpenedAndRefusedAddressesApart) {
    FakeUrlOpener opener;
    EXPECT_TRUE(opener.Open("https://example.com"));
    EXPECT_FALSE(opener.Open("file:///x"));
    // Each address lands in exactly one list, in the form it was given.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com"});
    EXPECT_EQ(opener.refused, std::vector<std::string>{"file:///x"});
}

}  // namespace
