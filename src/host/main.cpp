// The tambrel program: the game in a window, or headless on a manual clock.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/GameSetup.h"
#include "host/HeadlessHost.h"
#include "host/WindowHost.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/system/FilePreferenceStore.h"
#include "platform/system/Folders.h"
#include "platform/system/PlayerPrefs.h"

namespace {

// Fixes the data folders for this run and opens the preference store inside them.
bool ConfigureStorage(const std::string& dataDir) {
    std::optional<std::filesystem::path> dir;
    if (!dataDir.empty()) dir = dataDir;
    if (!engine::Folders::Configure(dir)) return false;
    engine::PlayerPrefs::SetStore(std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));
    return true;
}

int RunHeadless(double seconds, int fps) {
    host::HeadlessHost headless;
    engine::Time::SetTargetFrameRate(fps);
    Nilo::GameSetup::RegisterScenes();
    engine::SceneManager::LoadScene(Nilo::GameSetup::FirstScene());
    const double frame = 1.0 / fps;
    // Without --seconds a headless run has nobody to quit it: run one second.
    headless.StepSeconds(seconds > 0 ? seconds : 1.0, frame);
    headless.Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Tambrel: Nilo's hub, word games, the tea shop and more"};
    bool headless = false;
    std::string dataDir;
    double seconds = 0;
    int fps = 60;
    app.add_flag("--headless", headless, "Run without a window, on a manual clock");
    app.add_option("--data-dir", dataDir, "Folder for saves and settings (default: the user's data folder)");
    app.add_option("--seconds", seconds, "Run this long, then quit cleanly")->check(CLI::NonNegativeNumber);
    app.add_option("--fps", fps, "Target frame rate")->check(CLI::Range(1, 1000));
    CLI11_PARSE(app, argc, argv);

    if (!ConfigureStorage(dataDir)) {
        std::fprintf(stderr, "Cannot use the data folder%s%s\n", dataDir.empty() ? "" : " ", dataDir.c_str());
        return 1;
    }

    if (headless) return RunHeadless(seconds, fps);
    if (!host::WindowHost::DisplayAvailable()) {
        std::fprintf(stderr,
                     "No display found. Run the game without a window with --headless, "
                     "or in a virtual display with: xvfb-run ./run\n");
        return 2;
    }
    return host::WindowHost::Run({seconds, fps});
}
