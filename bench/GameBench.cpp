// The whole game on the headless host, as `tambrel --headless` starts it: the save of everything
// against what it wraps, the frames of the boot, and the hub's first frame drawn by SDL's software
// renderer at 1280x720 (its steady frames, and every other screen's, are in ScreenBench.cpp).

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "app/App.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/system/Codec.h"

namespace {

namespace fs = std::filesystem;
using bench::BenchGame;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every file one save-all writes, with its bytes as written.
std::vector<std::pair<fs::path, std::string>> SavedFiles(const fs::path& data) {
    std::vector<std::pair<fs::path, std::string>> files;
    for (const char* name : {"PlayerProfile.json", "PlayerLevel.json", "PlayerLocalProfile.json"})
        files.emplace_back(data / "files" / name, ReadAll(data / "files" / name));
    files.emplace_back(data / "persistent" / "prefs.json", ReadAll(data / "persistent" / "prefs.json"));
    return files;
}

// The floor of a durable save: each file written whole to a temporary name, flushed to disk once,
// renamed over the old one.
void WriteAtomically(const fs::path& path, const std::string& bytes) {
    const std::string temporary = path.string() + ".bench-tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), path.string().c_str());
}

// The game's save of everything (serialization, compression, the preference file, the record
// files), locally only, against its two floors: gzip+Base64 of the same record texts, and an atomic
// write of the same files' bytes with one flush each. The three take turns in every iteration, so
// the ratios hold while other work on the machine makes the disk slow or fast. Argument 0: the
// folders on disk; 1: on a RAM disk (/dev/shm), where flushing costs nothing.
void BM_SaveAll(benchmark::State& state) {
    BenchGame game(state.range(0) == 0 ? "/tmp" : "/dev/shm");
    game.StepToHub();
    Nilo::App::SaveAllData(true, true);
    auto files = SavedFiles(game.data());
    std::vector<std::string> texts;
    for (std::size_t i = 0; i + 1 < files.size(); ++i)
        if (auto gz = engine::Codec::Base64Decode(files[i].second))
            if (auto text = engine::Codec::GzipDecompress(*gz)) texts.push_back(*text);
    std::int64_t bytes = 0;
    for (auto& [path, content] : files) bytes += static_cast<std::int64_t>(content.size());
    using Clock = std::chrono::steady_clock;
    Clock::duration save{}, gzip{}, atomic{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Nilo::App::SaveAllData(true, true);
        const auto t1 = Clock::now();
        for (const auto& text : texts)
            benchmark::DoNotOptimize(engine::Codec::Base64Encode(engine::Codec::GzipCompress(text)));
        const auto t2 = Clock::now();
        for (const auto& [path, content] : files) WriteAtomically(path, content);
        const auto t3 = Clock::now();
        save += t1 - t0;
        gzip += t2 - t1;
        atomic += t3 - t2;
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / static_cast<double>(state.iterations());
    };
    state.counters["gzipUs"] = micros(gzip);
    state.counters["atomicUs"] = micros(atomic);
    state.counters["vsGzip"] = micros(save) / micros(gzip);
    state.counters["vsAtomic"] = micros(save) / micros(atomic);
    state.counters["bytesWritten"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveAll)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The boot on the manual clock at 60 frames a second: frames and program time until the hub
// takes taps. The fixed waits of the boot are 133 frames: 10 frames before the title, the 0.5 s
// settle of the local saves, the 0.75 s fade to black, the 0.05 s pause and the 0.75 s fade back.
// overWaits is the rest: the frames the start-up and the scene swap take beyond those waits.
void BM_BootToHub(benchmark::State& state) {
    constexpr int kFixedWaitFrames = 10 + 30 + 45 + 3 + 45;
    int frames = 0;
    for (auto _ : state) {
        BenchGame game;
        frames = game.StepToHub();
    }
    state.counters["frames"] = frames;
    state.counters["overWaits"] = frames - kFixedWaitFrames;
}
BENCHMARK(BM_BootToHub)->Unit(benchmark::kMillisecond)->Iterations(3);

// The hub's first frame: every picture drawn from its SVG anew (as when the hub appears), then the
// frame. Each iteration draws into a fresh target, which has no pictures yet.
void BM_DrawHubFirstFrame(benchmark::State& state) {
    BenchGame game;
    game.StepToHub();
    auto& renderer = game.host().engine().Module<engine::RenderModule>();
    for (auto _ : state) {
        engine::OffscreenTarget offscreen(1280, 720);
        renderer.Draw(offscreen.target());
        SDL_RenderFlush(offscreen.target().sdl());
    }
}
BENCHMARK(BM_DrawHubFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
