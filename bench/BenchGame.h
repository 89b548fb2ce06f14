#pragma once

// The whole game on the headless host, on folders of its own, for the benchmarks that need it.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Config.h"
#include "app/TransitionController.h"
#include "host/HeadlessHost.h"
#include "host/RunSetup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"
#include "platform/system/StaticResets.h"

namespace bench {

namespace fs = std::filesystem;

// One run of the game on folders of its own under `under` (on disk, as a player's are, unless
// asked otherwise), removed afterwards.
class BenchGame {
public:
    explicit BenchGame(const std::string& under = "/tmp") {
        engine::Log::SetEcho(false);
        std::string pattern = under + "/tambrel-bench-XXXXXX";
        root_ = ::mkdtemp(pattern.data());
        engine::StaticResets::ResetAll();
        host::StorageOptions storage;
        storage.dataDir = (root_ / "data").string();
        storage.cloudDir = (root_ / "cloud").string();
        host::ConfigureRun(storage);
        host_ = std::make_unique<host::HeadlessHost>();
        host::StartGame(60);
    }
    ~BenchGame() {
        host_->Quit();
        host_.reset();
        host::FinishRun();
        engine::StaticResets::ResetAll();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    host::HeadlessHost& host() { return *host_; }
    fs::path data() const { return root_ / "data"; }

    static bool AtHub() {
        if (engine::SceneManager::GetActiveScene().name() != Nilo::Config::Scenes::mapScene) return false;
        auto fader = Nilo::TransitionController::inst;
        return !fader || !fader->_Fade || !fader->_Fade->gameObject()->activeInHierarchy();
    }
    // Frames of 1/60 s until the hub takes taps; -1 when it is not reached in a minute.
    int StepToHub() {
        for (int frame = 1; frame <= 3600; ++frame) {
            host_->Step(1.0 / 60);
            if (AtHub()) return frame;
        }
        return -1;
    }

private:
    fs::path root_;
    std::unique_ptr<host::HeadlessHost> host_;
};

}  // namespace bench
