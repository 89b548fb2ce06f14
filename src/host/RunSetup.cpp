#include "host/RunSetup.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "app/DevTools.h"
#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/services/LocalAds.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/FilePreferenceStore.h"
#include "platform/system/Folders.h"
#include "platform/system/PlayerPrefs.h"

namespace host {

namespace {

// The folder exists (made when missing) and takes a new file. The probe file is made and removed
// without a flush to disk: the question is only whether the folder can be written, and a flush
// there can hold the start for tens of milliseconds on a busy disk.
bool Usable(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!std::filesystem::is_directory(folder, ec)) return false;
    const auto probe = folder / ".tambrel-write-check";
    if (!std::ofstream(probe, std::ios::binary | std::ios::trunc)) return false;
    std::filesystem::remove(probe, ec);
    return true;
}

}  // namespace

std::string ConfigureRun(const StorageOptions& options) {
    std::optional<std::filesystem::path> dir;
    if (!options.dataDir.empty()) dir = options.dataDir;
    if (!engine::Folders::Configure(dir) || !Usable(engine::Folders::DataRoot()))
        return "Cannot use the data folder " + engine::Folders::DataRoot().string();

    engine::services::ServiceDoors::Config config;
    config.dataDir = engine::Folders::DataRoot();
    config.cloudDir = options.cloudDir.empty() ? engine::services::ServiceDoors::DefaultCloudDir()
                                               : std::filesystem::path(options.cloudDir);
    if (!Usable(config.cloudDir)) return "Cannot use the cloud folder " + config.cloudDir.string();
    config.offline = options.offline;

    engine::PlayerPrefs::SetStore(
        std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));
    engine::services::ServiceDoors::Configure(config);
    return {};
}

void StartGame(int fps, bool devTools) {
    Nilo::GameSetup::ChooseFrameRate(fps);
    engine::Time::SetTargetFrameRate(fps);
    Nilo::GameSetup::RegisterScenes();
    engine::SceneManager::LoadScene(Nilo::GameSetup::FirstScene());
    if (devTools) Nilo::DevTools::Start();
}

void ConnectAdNotices() {
    auto* ads = dynamic_cast<engine::services::LocalAds*>(&engine::services::ServiceDoors::ads());
    if (!ads) return;
    ads->SetAppNoticeHook([](bool adCoversGame) {
        if (!engine::Engine::Exists()) return;
        auto& world = engine::Engine::Current();
        if (adCoversGame) {
            world.SendFocus(false);
            world.SendPause(true);
        } else {
            world.SendPause(false);
            world.SendFocus(true);
        }
    });
}

void FinishRun() {
    // As a phone keeps its preferences when the game ends: the settings written since the last
    // save of a record reach the disk.
    engine::PlayerPrefs::Save();
}

}  // namespace host
