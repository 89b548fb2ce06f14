// The tambrel program itself, run as a player runs it, always on temporary folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/LocalSaveFunctions.h"
#include "support/TempDir.h"

namespace {

using testing_support::TempDir;

// The code stays -1 when the program could not be started or did not exit normally, so it cannot
// be mistaken for one of the exit codes expected below.
struct Outcome {
    int code = -1;
    std::string output;  // stdout and stderr
};

// Makes one shell word of any text. Inside single quotes only the quote itself needs care: it
// closes the quoting, adds an escaped quote and opens it again, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs the program with `env` before it (assignments) and `args` after it.
Outcome RunProgram(const std::string& args, const std::string& env = "") {
    // `env` and `args` go to the shell as they are, so that they can hold several words; paths in
    // them must already have passed through Quoted. The last part sends stderr into the same pipe
    // as stdout.
    std::string command = env + " " + Quoted(TAMBREL_PROGRAM) + " " + args + " 2>&1";
    Outcome outcome;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return outcome;
    std::array<char, 4096> buffer{};
    // The output is read to its end before pclose, as closing the pipe earlier would cut off a
    // program that is still writing.
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        outcome.output.append(buffer.data(), n);
    int status = ::pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// The system's display libraries that SDL loads for a window keep memory to the end of the process
// (the message bus among them); a sanitized build would count that as the program's leak.
constexpr const char* kWindowLeaks = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

class ProgramTest : public ::testing::Test {
protected:
    // Both folders lie in this test's temporary folder, so a run neither finds nor leaves saves
    // elsewhere.
    std::string Folders() const {
        return "--data-dir " + Quoted((temp / "data").string()) + " --cloud-dir " +
               Quoted((temp / "cloud").string());
    }
    TempDir temp{"tambrel-program"};
};

// One command line with its expected exit code. `name` becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct OptionCase {
    const char* name;
    const char* args;
    int code;
    const char* says;  // a part of what the program prints; empty: anything
};

class ProgramOptionsTest : public ProgramTest, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(ProgramOptionsTest, ExitCodeAndMessage) {
    const OptionCase& c = GetParam();
    Outcome outcome = RunProgram(Folders() + " " + c.args);
    EXPECT_EQ(outcome.code, c.code) << outcome.output;
    // An empty `says` is found at position 0 of any output, so such a case checks the exit code
    // alone.
    EXPECT_NE(outcome.output.find(c.says), std::string::npos) << outcome.output;
}

constexpr const char* kSeconds = "--seconds must be a number of seconds between 0 and 1000000";
constexpr const char* kFps = "--fps must be a whole number of frames per second between 1 and 1000";

// A refused option ends with 2 and a message naming its limits. The seconds cases include texts
// that C's number parsing accepts: 1e300 and inf lie above the upper limit, and nan compares false
// with both limits, so it has to be refused in its own way. "2s" starts with a number but does not
// end with it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOptionsTest,
    ::testing::Values(OptionCase{"HeadlessRun", "--headless --seconds 0.5", 0, "data folder"},
                      OptionCase{"NoSecondsRunsOneSecond", "--headless", 0, ""},
                      OptionCase{"ZeroSeconds", "--headless --seconds 0", 0, ""},
                      OptionCase{"ChosenFrameRate", "--headless --seconds 0.5 --fps 30", 0, ""},
                      OptionCase{"SecondsTooLong", "--headless --seconds 40000000", 2, kSeconds},
                      OptionCase{"SecondsHuge", "--headless --seconds 1e300", 2, kSeconds},
                      OptionCase{"SecondsNotANumber", "--headless --seconds nan", 2, kSeconds},
                      OptionCase{"SecondsInfinite", "--headless --seconds inf", 2, kSeconds},
                      OptionCase{"SecondsNegative", "--headless --seconds -1", 2, kSeconds},
                      OptionCase{"SecondsWord", "--headless --seconds soon", 2, kSeconds},
                      OptionCase{"SecondsWithUnit", "--headless --seconds 2s", 2, kSeconds},
                      OptionCase{"FpsZero", "--headless --fps 0", 2, kFps},
                      OptionCase{"FpsFraction", "--headless --fps 29.97", 2, kFps},
                      OptionCase{"FpsTooHigh", "--headless --fps 1001", 2, kFps},
                      OptionCase{"FpsWord", "--headless --fps fast", 2, kFps},
                      OptionCase{"ScreenshotNotPng", "--headless --screenshot shot.jpg", 2,
                                 "--screenshot must name a .png file"},
                      OptionCase{"ScreenshotNoName", "--headless --screenshot .png", 2,
                                 "--screenshot must name a .png file"},
                      OptionCase{"UnknownOption", "--headless --fast", 2, "--fast"},
                      OptionCase{"HelpListsTheDeveloperTools", "--help", 0, "--dev-tools"},
                      OptionCase{"DeveloperToolsRun", "--headless --seconds 0.5 --dev-tools", 0,
                                 "developer tools on"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AFolderThatCannotBeUsedStopsTheProgram) {
    // A file where a folder should be: it can be neither made nor written into.
    const auto blocker = temp / "blocker";
    ASSERT_TRUE(engine::Files::WriteAtomic(blocker, "not a folder"));
    const std::string blocked = Quoted((blocker / "inside").string());
    const std::string data = Quoted((temp / "data").string()), cloud = Quoted((temp / "cloud").string());

    // Each run gets one good folder and one blocked one, so the message must name the right one of
    // the two. The exit code is 1 here, apart from the 2 of a refused option.
    Outcome badCloud = RunProgram("--headless --seconds 0.1 --data-dir " + data + " --cloud-dir " + blocked);
    EXPECT_EQ(badCloud.code, 1) << badCloud.output;
    EXPECT_NE(badCloud.output.find("Cannot use the cloud folder"), std::string::npos) << badCloud.output;

    Outcome badData = RunProgram("--headless --seconds 0.1 --data-dir " + blocked + " --cloud-dir " + cloud);
    EXPECT_EQ(badData.code, 1) << badData.output;
    EXPECT_NE(badData.output.find("Cannot use the data folder"), std::string::npos) << badData.output;
}

TEST_F(ProgramTest, ScreenshotWritesAPicture) {
    const auto shot = temp / "shot.png";
    // This run leaves out --headless: asking for a screenshot is enough here, and the program must
    // still end normally.
    Outcome outcome = RunProgram(Folders() + " --seconds 0.5 --screenshot " + Quoted(shot.string()));
    EXPECT_EQ(outcome.code, 0) << outcome.output;
    auto bytes = engine::Files::ReadAll(shot);
    ASSERT_TRUE(bytes.has_value());
    // A PNG file starts with a byte that is not text, followed by these three letters, hence the
    // comparison from position 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
}

TEST_F(ProgramTest, FortySecondsLeaveADecodableProfile) {
    Outcome outcome = RunProgram("--headless --seconds 40 " + Folders());
    ASSERT_EQ(outcome.code, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("developer tools on"), std::string::npos) << "a player's run has none";
    auto stored = engine::Files::ReadAll(temp / "data" / "files" / "PlayerProfile.json");
    ASSERT_TRUE(stored.has_value()) << outcome.output;
    // The profile is stored compressed, so it must be unpacked before it can be parsed as JSON.
    auto text = Nilo::LocalSaveFunctions::DecompressString(*stored);
    ASSERT_TRUE(text.has_value());
    auto profile = engine::Json::Parse(*text);
    ASSERT_TRUE(profile.ok()) << profile.error;
    EXPECT_TRUE(profile.value.is_object());
    EXPECT_TRUE(std::filesystem::exists(temp / "data" / "persistent" / "prefs.json"));
}

TEST_F(ProgramTest, AWindowRunEndsAsAClosedWindowAndSaves) {
    // The shell's `command -v` fails when the tool is not installed, and the test is then skipped,
    // not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    // The prefix holds an assignment and then a command, so the shell starts xvfb-run, which
    // starts the program on a virtual display; -a lets it pick a free display number.
    Outcome outcome = RunProgram(Folders() + " --seconds 3", std::string(kWindowLeaks) + " xvfb-run -a");
    ASSERT_EQ(outcome.code, 0) << outcome.output;
    EXPECT_TRUE(std::filesystem::exists(temp / "data" / "files" / "PlayerProfile.json")) << outcome.output;
    EXPECT_EQ(outcome.output.find("ALSA lib"), std::string::npos) << outcome.output;
}

TEST_F(ProgramTest, AMissingDisplayServerIsNoDisplay) {
    // A display number no server on this machine listens on (a virtual one may be running).
    int display = 900;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) ++display;
    // WAYLAND_DISPLAY and SDL_VIDEODRIVER are taken out of the environment, or SDL could open its
    // window by another way than the dead display.
    Outcome outcome =
        RunProgram(Folders() + " --seconds 1",
                   std::string(kWindowLeaks) +
                       " env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:" + std::to_string(display));
    EXPECT_EQ(outcome.code, 2) << outcome.output;
    EXPECT_NE(outcome.output.find("No display found"), std::string::npos) << outcome.output;
}

}  // namespace
