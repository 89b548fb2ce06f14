#include "host/RunSetup.h"

#include <filesystem>
#include <memory>
#include <optional>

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

bool ConfigureRun(const StorageOptions& options) {
    std::optional<std::filesystem::path> dir;
    if (!options.dataDir.empty()) dir = options.dataDir;
    if (!engine::Folders::Configure(dir)) return false;
    engine::PlayerPrefs::SetStore(
        std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));

    engine::services::ServiceDoors::Config config;
    config.dataDir = engine::Folders::DataRoot();
    config.cloudDir = options.cloudDir.empty() ? engine::services::ServiceDoors::DefaultCloudDir()
                                               : std::filesystem::path(options.cloudDir);
    config.offline = options.offline;
    engine::services::ServiceDoors::Configure(config);
    return true;
}

void StartGame(int fps) {
    engine::Time::SetTargetFrameRate(fps);
    Nilo::GameSetup::RegisterScenes();
    engine::SceneManager::LoadScene(Nilo::GameSetup::FirstScene());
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

}  // namespace host
