// A tea-shop day in the whole game on the headless host: day 30 played at 60 frames a second with
// every waiting customer served a second after sitting down, up to the level-complete popup. The
// CPU time a frame takes is given as a share of the 16.7 ms a frame may take, and against a frame
// of the hub alone.

#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/TransitionController.h"
#include "host/HeadlessHost.h"
#include "host/RunSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/system/Log.h"
#include "platform/system/StaticResets.h"
#include "player/GameLevelController.h"
#include "teashop/CookingGameStateController.h"
#include "teashop/CookingPopup.h"
#include "teashop/Customer.h"
#include "teashop/CustomerManager.h"
#include "teashop/LevelController.h"

namespace {

namespace fs = std::filesystem;
// Both the time step given to the host and the budget that a frame's CPU time is divided by.
constexpr double kFrame = 1.0 / 60;

// CPU time of the whole process, all threads together. Time spent asleep or waiting does not
// count, so this can differ from the wall time the benchmark library reports.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The map scene alone is not enough: a transition's fade may still cover it. No controller, or no
// fade image, counts as no fade.
bool AtHub() {
    if (engine::SceneManager::GetActiveScene().name() != Nilo::Config::Scenes::mapScene) return false;
    auto fader = Nilo::TransitionController::inst;
    return !fader || !fader->_Fade || !fader->_Fade->gameObject()->activeInHierarchy();
}

// Each customer who has waited a second gets its whole order.
void ServeWaiting(std::map<std::int64_t, double>& seenAt, double now) {
    auto manager = Nilo::CustomerManager::Instance();
    if (!manager) return;
    for (auto* customer : manager->GetAllCustomerObjects()) {
        // The second starts only once the customer is waiting with the bubble up, not on arrival.
        if (!customer->IsWaiting() || !customer->IsSpeechBubbleActive()) continue;
        const std::int64_t id = customer->gameObject()->GetInstanceID();
        // emplace keeps the first time when the id is already there. A customer first seen at 2.0
        // is therefore passed over until now reaches 3.0, then served.
        auto [it, added] = seenAt.emplace(id, now);
        if (added || now - it->second < 1) continue;
        const int items = static_cast<int>(customer->currentOrder.Items.size());
        for (int i = 0; i < items; ++i) {
            if (customer->IsItemAlreadyServed(i)) continue;
            customer->MarkItemAsServed(i);
            // Child i of the item positions belongs to order item i, so both calls must use the
            // same index.
            customer->ShowCheckmark(nullptr, customer->_ItemPositions->gameObject()->GetChild(i));
        }
    }
}

void BM_TeaShopDay30(benchmark::State& state) {
    engine::Log::SetEcho(false);
    // mkdtemp writes the unique name over the X's in place, so the pattern has to be a writable
    // string.
    std::string pattern = "/tmp/tambrel-bench-XXXXXX";
    const fs::path root = ::mkdtemp(pattern.data());
    // Static state left by an earlier benchmark in this process must go before the run is
    // configured and the host is made.
    engine::StaticResets::ResetAll();
    host::StorageOptions storage;
    storage.dataDir = (root / "data").string();
    storage.cloudDir = (root / "cloud").string();
    host::ConfigureRun(storage);
    auto host = std::make_unique<host::HeadlessHost>();
    host::StartGame(60);
    // Loading gets at most 3600 steps, a minute of game time.
    for (int frame = 0; frame < 3600 && !AtHub(); ++frame) host->Step(kFrame);

    // The hub alone, for comparison.
    constexpr int kHubFrames = 600;
    // Ten seconds of game time, averaged, so that one odd frame weighs little in the comparison.
    const double hubStart = CpuSeconds();
    for (int i = 0; i < kHubFrames; ++i) host->Step(kFrame);
    const double hubPerFrame = (CpuSeconds() - hubStart) / kHubFrames;

    double dayCpu = 0;
    long dayFrames = 0;
    bool reached = true;
    for (auto _ : state) {
        // Opening the kitchen is kept out of both clocks: the library's is paused here, and
        // CpuSeconds is first read after the day has started.
        state.PauseTiming();
        Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::VodirivAdiro_Boba, 30);
        Nilo::CookingPopup::CreateKitchen();
        host->StepFrames(5, kFrame);
        if (auto controller = Nilo::CookingGameStateController::Instance()) controller->StartGame();
        state.ResumeTiming();
        std::map<std::int64_t, double> seenAt;
        double now = 0;
        int frames = 0;
        const double start = CpuSeconds();
        // Up to the popup: the win, then its 0.75 s wait.
        int afterWin = -1;
        // The first completed frame lifts afterWin from -1 to 0 and 60 more end the loop, so a
        // full second passes, longer than the popup's 0.75 s. The other limit, 36,000 frames, is
        // ten minutes of game time and stops a day that is never won.
        while (frames < 60 * 60 * 10 && afterWin < 60) {
            host->Step(kFrame);
            now += kFrame;
            ++frames;
            auto day = Nilo::LevelController::Instance();
            // Leaving here keeps afterWin below 60, so the day counts as not reached.
            if (!day) break;
            if (day->GetCompletedLevel())
                ++afterWin;
            else
                ServeWaiting(seenAt, now);
        }
        dayCpu += CpuSeconds() - start;
        dayFrames += frames;
        // One day that falls short keeps this false for the rest of the run.
        reached = reached && afterWin >= 60;
        state.PauseTiming();
        if (auto day = Nilo::LevelController::Instance()) day->BackButton();
        // A second of frames lets the game leave the kitchen before the next day is set up.
        host->StepFrames(60, kFrame);
        state.ResumeTiming();
    }
    // Total CPU over total frames, so a longer day weighs more than a shorter one.
    const double perFrame = dayFrames ? dayCpu / static_cast<double>(dayFrames) : 0;
    state.counters["frames_per_day"] =
        static_cast<double>(dayFrames) / static_cast<double>(state.iterations());
    state.counters["cpu_ms_per_frame"] = perFrame * 1000;
    // A fraction, not a percentage: 1.67 ms a frame gives about 0.1.
    state.counters["share_of_16.7ms"] = perFrame / kFrame;
    state.counters["vs_hub_frame"] = hubPerFrame > 0 ? perFrame / hubPerFrame : 0;
    if (!reached) state.SkipWithError("the day did not reach its level-complete popup");

    // Taken down in the reverse of the setup: the game quits, the host goes, the run is finished
    // and the statics are cleared. The folder goes last, once nothing is left to write into it,
    // and the error code keeps a failed removal from throwing.
    host->Quit();
    host.reset();
    host::FinishRun();
    engine::StaticResets::ResetAll();
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_TeaShopDay30)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
