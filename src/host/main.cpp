// The tambrel program: the game in a window, or headless on a manual clock.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "host/HeadlessHost.h"
#include "host/RunSetup.h"
#include "host/WindowHost.h"

namespace {

int RunHeadless(double seconds, int fps, const std::string& screenshot) {
    host::HeadlessHost headless;
    host::StartGame(fps);
    const double frame = 1.0 / fps;
    // Without --seconds a headless run has nobody to quit it: run one second.
    headless.StepSeconds(seconds > 0 ? seconds : 1.0, frame);
    bool shotWritten = screenshot.empty() || headless.RenderFrame().WritePng(screenshot);
    headless.Quit();
    return shotWritten ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tambrel: Nilo's hub, word games, the tea shop and more"};
    bool headless = false;
    host::StorageOptions storage;
    double seconds = 0;
    int fps = 60;
    std::string screenshot;
    app.add_flag("--headless", headless, "Run without a window, on a manual clock");
    app.add_option("--data-dir", storage.dataDir,
                   "Folder for saves and settings (default: the user's data folder)");
    app.add_option("--cloud-dir", storage.cloudDir,
                   "Folder that stands in for the cloud save (shared by data folders)");
    app.add_flag("--offline", storage.offline, "Play as if the network were down");
    app.add_option("--seconds", seconds, "Run this long, then quit cleanly")->check(CLI::NonNegativeNumber);
    app.add_option("--fps", fps, "Target frame rate")->check(CLI::Range(1, 1000));
    app.add_option("--screenshot", screenshot, "Write the last frame to this PNG file (runs headless)");
    CLI11_PARSE(app, argc, argv);

    if (!host::ConfigureRun(storage)) {
        std::fprintf(stderr, "Cannot use the data folder %s\n", storage.dataDir.c_str());
        return 1;
    }
    host::ConnectAdNotices();

    if (headless || !screenshot.empty()) return RunHeadless(seconds, fps, screenshot);
    if (!host::WindowHost::DisplayAvailable()) {
        std::fprintf(stderr,
                     "No display found. Run the game without a window with --headless, "
                     "or in a virtual display with: xvfb-run ./run\n");
        return 2;
    }
    return host::WindowHost::Run({seconds, fps});
}
