// The tambrel program: the game in a window, or headless on a manual clock.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/HeadlessHost.h"
#include "host/RunSetup.h"
#include "host/WindowHost.h"

namespace {

// Long enough for any run; short enough that the frame count of a headless run stays a number.
constexpr double kMaxSeconds = 1000000;
// Both the range check on --fps and the text of its refusal read this, so the two agree.
constexpr int kMaxFps = 1000;
// The exit code of a command line the program cannot follow.
constexpr int kBadOptions = 2;

// The whole text as a finite number, else nothing.
std::optional<double> Number(const std::string& text) {
    // strtod skips leading white space by itself, so " 5" has to be refused here. Empty text would
    // otherwise pass as 0, because the end strtod reports is also the end of the text.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot read: "12x" leaves end on the x and is
    // refused. "inf", "nan" and "1e999" are read to their end, so it is the finite test that stops
    // them.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Works on its own copy, lowered in place, so Shot.PNG passes. The lambda takes an unsigned char
// because tolower is undefined for the negative values a plain char can hold.
bool EndsInPng(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The length test asks for something before the extension: ".png" alone has 4 characters and
    // fails.
    return name.size() > 4 && name.ends_with(".png");
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return kBadOptions;
}

// Returns 0, or 1 when a picture was asked for and could not be written. It divides by fps, which
// main has already checked to be at least 1.
int RunHeadless(double seconds, int fps, const std::string& screenshot, bool devTools) {
    bool shotWritten = true;
    {
        host::HeadlessHost headless;
        host::StartGame(fps, devTools);
        const double frame = 1.0 / fps;
        // Without --seconds a headless run has nobody to quit it: run one second.
        headless.StepSeconds(seconds > 0 ? seconds : 1.0, frame);
        // Taken after the last step and before Quit. shotWritten starts true, so a run without a
        // picture counts as a success.
        if (!screenshot.empty()) shotWritten = headless.RenderFrame().WritePng(screenshot);
        headless.Quit();
    }
    // The block above has closed by now, so the headless host is destroyed before the run is
    // finished.
    host::FinishRun();
    if (!shotWritten) std::fprintf(stderr, "Cannot write the picture %s\n", screenshot.c_str());
    return shotWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tambrel: Nilo's hub, word games, the tea shop and more"};
    bool headless = false;
    host::StorageOptions storage;
    // The numbers arrive as text so that Number can judge them whole; an empty text leaves the
    // default in place.
    std::string secondsText, fpsText, screenshot;
    app.add_flag("--headless", headless, "Run without a window, on a manual clock");
    app.add_option("--data-dir", storage.dataDir,
                   "Folder for saves and settings (default: the user's data folder)");
    app.add_option("--cloud-dir", storage.cloudDir,
                   "Folder that stands in for the cloud save (shared by data folders)");
    app.add_flag("--offline", storage.offline, "Play as if the network were down");
    bool devTools = false;
    app.add_flag("--dev-tools", devTools,
                 "Developer and test tools, off for players: a marked panel; key S: merge stress "
                 "test; key Space: prize-roll stress test");
    app.add_option("--seconds", secondsText, "Run this long, then quit cleanly");
    app.add_option("--fps", fpsText, "Target frame rate (default 60)");
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file (runs headless)");
    try {
        // CallForHelp is itself a ParseError, so its catch has to come first: help exits with
        // CLI11's own code, 0. For the other errors app.exit prints the message and its code is
        // replaced by kBadOptions.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return kBadOptions;
    }

    double seconds = 0;
    if (!secondsText.empty()) {
        auto value = Number(secondsText);
        if (!value || *value < 0 || *value > kMaxSeconds)
            return Refuse("--seconds must be a number of seconds between 0 and " +
                          std::to_string(static_cast<long>(kMaxSeconds)));
        seconds = *value;
    }
    int fps = 60;
    if (!fpsText.empty()) {
        auto value = Number(fpsText);
        // The floor comparison refuses 59.94; with the range checked too, the cast below loses
        // nothing.
        if (!value || *value < 1 || *value > kMaxFps || *value != std::floor(*value))
            return Refuse("--fps must be a whole number of frames per second between 1 and " +
                          std::to_string(kMaxFps));
        fps = static_cast<int>(*value);
    }
    if (!screenshot.empty() && !EndsInPng(screenshot))
        return Refuse("--screenshot must name a .png file, such as shot.png");

    // An empty string means success, and the run goes on only then.
    if (std::string problem = host::ConfigureRun(storage); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    host::ConnectAdNotices();

    if (headless || !screenshot.empty()) return RunHeadless(seconds, fps, screenshot, devTools);
    if (!host::WindowHost::DisplayAvailable()) {
        std::fprintf(stderr,
                     "No display found. Run the game without a window with --headless, "
                     "or in a virtual display with: xvfb-run ./run\n");
        return 2;
    }
    int code = host::WindowHost::Run({seconds, fps, devTools});
    // The headless path makes this call inside RunHeadless.
    host::FinishRun();
    return code;
}
