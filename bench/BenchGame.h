#pragma once

// The whole game on the headless host, on folders of its own, for the benchmarks that need it.
// It is played as the tests play it (support/UiDriver.h, support/DrawnTexts.h): taps on objects
// named by their path, or on the texts drawn.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/Config.h"
#include "app/TransitionController.h"
#include "host/HeadlessHost.h"
#include "host/RunSetup.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Log.h"
#include "platform/system/StaticResets.h"
#include "support/DrawnTexts.h"
#include "support/Onboarded.h"
#include "support/UiDriver.h"

namespace bench {

namespace fs = std::filesystem;

// Who starts the game: a new player (whom the hub greets with the name step of the first-run
// onboarding), or a new player who has been through it.
enum class Player { New, Onboarded };

// One run of the game on folders of its own under `under` (on disk, as a player's are, unless
// asked otherwise), removed afterwards.
class BenchGame {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit BenchGame(const std::string& under = "/tmp", Player player = Player::New) : player_(player) {
        engine::Log::SetEcho(false);
        std::string pattern = under + "/tambrel-bench-XXXXXX";
        root_ = ::mkdtemp(pattern.data());
        Start();
    }
    explicit BenchGame(Player player) : BenchGame("/tmp", player) {}
    ~BenchGame() {
        Stop();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    host::HeadlessHost& host() { return *host_; }
    testing_support::UiDriver& ui() { return *ui_; }
    fs::path data() const { return root_ / "data"; }

    // The window closed (the focus lost, then the quit) and the program started again on the same
    // folders, as a player comes back.
    void Restart() {
        if (host_->engine().hasFocus()) host_->Focus(false);
        Stop();
        Start();
    }

    static bool AtHub() {
        if (engine::SceneManager::GetActiveScene().name() != Nilo::Config::Scenes::mapScene) return false;
        auto fader = Nilo::TransitionController::inst;
        return !fader || !fader->_Fade || !fader->_Fade->gameObject()->activeInHierarchy();
    }
    // Frames of 1/60 s until the hub takes taps; -1 when it is not reached in a minute.
    int StepToHub() {
        for (int frame = 1; frame <= 3600; ++frame) {
            host_->Step(kFrame);
            if (AtHub()) return frame;
        }
        return -1;
    }
    void StepSeconds(double seconds) { host_->StepSeconds(seconds, kFrame); }
    // Frames until `done` holds; false when it still does not after `limitSeconds`.
    bool StepUntil(const std::function<bool()>& done, double limitSeconds = 10) {
        for (int frame = 0; frame < static_cast<int>(limitSeconds / kFrame); ++frame) {
            if (done()) return true;
            host_->Step(kFrame);
        }
        return done();
    }
    // Taps the centre of a drawn text; false (nothing tapped) when it is not drawn.
    bool TapText(std::string_view text) {
        auto at = testing_support::FindDrawnText(text);
        if (at) host_->Tap(*at);
        return at.has_value();
    }

private:
    void Start() {
        engine::StaticResets::ResetAll();
        host::StorageOptions storage;
        storage.dataDir = (root_ / "data").string();
        storage.cloudDir = (root_ / "cloud").string();
        host::ConfigureRun(storage);
        host_ = std::make_unique<host::HeadlessHost>();
        ui_ = std::make_unique<testing_support::UiDriver>(*host_);
        if (player_ == Player::Onboarded) onboarded_ = testing_support::PassOnboardingOnLoad();
        host::StartGame(60);
    }
    void Stop() {
        onboarded_.Reset();
        host_->Quit();
        ui_.reset();
        host_.reset();
        host::FinishRun();
        engine::StaticResets::ResetAll();
    }

    fs::path root_;
    Player player_;
    std::unique_ptr<host::HeadlessHost> host_;
    std::unique_ptr<testing_support::UiDriver> ui_;
    engine::Subscription onboarded_;
};

}  // namespace bench
