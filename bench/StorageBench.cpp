// The save road against the compression it wraps: Save and Load of the three records a save
// writes, next to gzip+Base64 of the same texts alone.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Codec.h"
#include "platform/system/FilePreferenceStore.h"
#include "platform/system/Folders.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/MemoryPreferenceStore.h"
#include "platform/system/PlayerPrefs.h"
#include "player/LocalSaveFunctions.h"

namespace {

using engine::JsonValue;
using Nilo::LocalSaveFunctions;

// A profile the shape of a player's after some weeks of play: wallet, per-game levels, owned
// items by id, decorations, collection pages, counters and flags. About 20 KB of JSON.
std::string PlayerProfileText() {
    // All values are constants or come from loop indices, with no clock or random source, so each
    // run yields the same text and the byte counts and timings of separate runs can be compared. A
    // change to a count or a name here shifts the figures of the benchmarks that use Records().
    JsonValue profile = JsonValue::object();
    profile["version"] = 7;
    profile["settings"] = {{"music", 0.8}, {"sound", 1.0}, {"language", "English"}, {"haptics", true}};
    profile["wallet"] = {{"SILVER_NOTES", 18250}, {"GOLD_NOTES", 1420}, {"CLOVER", 87},
                         {"PENCIL", 12},          {"PAINTBRUSH", 9},    {"TICKETS", 3}};
    profile["levels"] = {{"WordPuzzles", 412},      {"WordSearch", 133}, {"DailyPhrase", 58},
                         {"VodirivAdiro_Boba", 41}, {"FrogSling", 27},   {"LilypadJump", 19}};
    JsonValue owned = JsonValue::array();
    for (int i = 0; i < 420; ++i) owned.push_back("item_outfit_piece_" + std::to_string(i));
    // Moved, since the 420 strings are not needed here again; owned must not be read after this.
    profile["owned_items"] = std::move(owned);
    JsonValue songs = JsonValue::array();
    // Every third song is unowned: 0, 3, 6 up to 57, so 20 of the 60 are false and 40 true.
    for (int i = 0; i < 60; ++i)
        songs.push_back({{"id", "song_" + std::to_string(i)}, {"owned", i % 3 != 0}});
    profile["songs"] = std::move(songs);
    JsonValue decorations = JsonValue::object();
    // Three places of 24 slots give 72 entries, keyed Garden_slot_0 to Treehouse_slot_23. The two
    // remainders run out of step, so neighbouring entries differ: slot 5 has variation 1 and is
    // not bought, slot 7 has variation 3 and is.
    for (const char* place : {"Garden", "Greenhouse", "Treehouse"})
        for (int slot = 0; slot < 24; ++slot)
            decorations[std::string(place) + "_slot_" + std::to_string(slot)] = {{"variation", slot % 4},
                                                                                 {"bought", slot % 5 != 0}};
    profile["decorations"] = std::move(decorations);
    JsonValue collections = JsonValue::array();
    for (int book = 0; book < 12; ++book) {
        // Declared inside the loop because its content is moved into the book below; each book
        // needs a fresh array. Pages 0 to 5 are drawn and 0 to 2 also painted, so both flags occur
        // with either value.
        JsonValue pages = JsonValue::array();
        for (int page = 0; page < 8; ++page) pages.push_back({{"drawn", page < 6}, {"painted", page < 3}});
        collections.push_back({{"name", "Collection_" + std::to_string(book)}, {"pages", std::move(pages)}});
    }
    profile["collections"] = std::move(collections);
    JsonValue counters = JsonValue::object();
    for (const char* stat : {"DailyWins", "DailyWinsAchieved", "StreakDays", "InterstitialsSeen", "GamesWon"})
        counters[stat] = {{"value", 31}, {"last_raised", "2026-12-27T14:36:00Z"}};
    profile["counters"] = std::move(counters);
    profile["user"] = {{"name", "Meadow Fox"}, {"id", "f4c1b7e2-9a0d-4d2b-8c51-2e7b3a9f6d10"}};
    return engine::Json::Dump(profile);
}

std::string PlayerLevelText() {
    // Used three times below, so it is passed by name and not moved: the same 60 words appear in
    // the text three times, repetition that gzip can shorten.
    JsonValue found = JsonValue::array();
    for (int i = 0; i < 60; ++i) found.push_back("word" + std::to_string(i));
    JsonValue board = JsonValue::array();
    // The source string has 12 letters and the offset is at most 2, so the 10 letters always fit.
    // Row 0 is QWERTYUIOP, row 1 WERTYUIOPA, row 2 ERTYUIOPAS, then the cycle repeats.
    for (int row = 0; row < 12; ++row) board.push_back(std::string("QWERTYUIOPAS").substr(row % 3, 10));
    JsonValue levels = {{"save_data_grid",
                         {{"version", 2},
                          {"levels", {{{"id", 413}, {"data", {{"found_words", found}, {"extra", found}}}}}},
                          {"last_completed_level_number", 412}}},
                        {"wordsearch", {{"board", {{"boardCharacters", board}, {"foundWords", found}}}}},
                        {"DailyProgress", {{"level", 58}, {"guessed", "A E S T"}, {"petals", 3}}},
                        {"VodirivAdiro_Boba", {{"day", 41}, {"upgrades", {1, 2, 0, 3, 1, 1, 2}}}}};
    return engine::Json::Dump(levels);
}

std::string PlayerLocalProfileText() {
    JsonValue local = JsonValue::object();
    JsonValue ads = JsonValue::object();
    for (int i = 0; i < 30; ++i) ads["product_" + std::to_string(i)] = i * 3;
    local["ad_counts"] = std::move(ads);
    local["offer_queue"] = {"follow_social", "rewarded_offer", "follow_video"};
    local["prize_queue"] = {2, 0, 5, 1, 4, 3};
    JsonValue seen = JsonValue::array();
    for (int i = 0; i < 50; ++i) seen.push_back("unlock_popup_" + std::to_string(i));
    local["seen_unlock_popups"] = std::move(seen);
    local["right_handed"] = true;
    local["last_map_place"] = "School";
    return engine::Json::Dump(local);
}

const std::vector<Nilo::SaveRecord>& Records() {
    // A function-local static: the three texts are built on the first call and later calls return
    // the same vector, so all the benchmarks work on identical input.
    static const std::vector<Nilo::SaveRecord> records{{"PlayerProfile", PlayerProfileText()},
                                                       {"PlayerLevel", PlayerLevelText()},
                                                       {"PlayerLocalProfile", PlayerLocalProfileText()}};
    return records;
}

// Counts the uncompressed JSON, not what ends up stored. All four benchmarks report throughput
// from this sum, which keeps their bytes per second comparable.
std::int64_t RecordBytes() {
    std::int64_t bytes = 0;
    for (const auto& record : Records()) bytes += static_cast<std::int64_t>(record.value.size());
    return bytes;
}

// The benchmarks pass these as plain integers through Arg (0, 1, 2) and cast them back, so
// reordering the values changes what a numbered case measures.
enum class Place {
    Memory,           // files on a memory file system: the road's own cost, flushes are free
    Disk,             // files on disk, preferences in memory
    DiskPreferences,  // files and the preference file on disk, as on a device
};

// A data folder of its own for the run, removed afterwards.
class BenchDevice {
public:
    // Points process-wide state (folders, preference store, save functions) at a new folder, so
    // only one device should be alive at a time.
    explicit BenchDevice(Place place) {
        engine::Log::SetEcho(false);
        // Where /dev/shm is not a directory, Memory falls back to /tmp too, and its figures are
        // then those of the file system holding /tmp.
        std::string pattern =
            (place == Place::Memory && std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp");
        pattern += "/tambrel-bench-XXXXXX";
        // mkdtemp overwrites the six X characters in place, so it needs the string's writable
        // buffer; root_ keeps its own copy of the resulting path.
        root_ = ::mkdtemp(pattern.data());
        const bool filePreferences = place == Place::DiskPreferences;
        // The folders must be configured before the store is chosen, because the file store takes
        // its path from PersistentDataPath().
        engine::Folders::Reset();
        engine::Folders::Configure(root_);
        LocalSaveFunctions::Reset();
        if (filePreferences)
            engine::PlayerPrefs::SetStore(
                std::make_shared<engine::FilePreferenceStore>(engine::Folders::PersistentDataPath()));
        else
            engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
    }
    ~BenchDevice() {
        // The memory store goes in first, so preferences no longer point at a file under root_
        // when the folder is deleted.
        engine::PlayerPrefs::SetStore(std::make_shared<engine::MemoryPreferenceStore>());
        engine::Folders::Reset();
        LocalSaveFunctions::Reset();
        std::error_code ec;
        // The error_code overload reports a failed removal through ec and does not throw for it;
        // an exception leaving a destructor would end the program. A folder that cannot be removed
        // stays behind.
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
};

// These must match the keys in Records(), since BM_Load saves under those and asks for these.
const std::vector<std::string> kKeys{"PlayerProfile", "PlayerLevel", "PlayerLocalProfile"};

void BM_CompressOnly(benchmark::State& state) {
    for (const auto& record : Records())
        state.counters[record.key + "_bytes"] = static_cast<double>(record.value.size());
    for (auto _ : state)
        for (const auto& record : Records())
            benchmark::DoNotOptimize(engine::Codec::Base64Encode(engine::Codec::GzipCompress(record.value)));
    state.SetBytesProcessed(state.iterations() * RecordBytes());
}
// No unit is set, so times print in nanoseconds, while BM_Save and BM_Load print microseconds.
BENCHMARK(BM_CompressOnly);

void BM_DecompressOnly(benchmark::State& state) {
    std::vector<std::string> stored;
    // Compressed once, ahead of the timed loop, which then undoes the steps in reverse: Base64
    // first, gzip second.
    for (const auto& record : Records()) stored.push_back(*LocalSaveFunctions::CompressString(record.value));
    for (auto _ : state)
        for (const auto& text : stored)
            benchmark::DoNotOptimize(engine::Codec::GzipDecompress(*engine::Codec::Base64Decode(text)));
    state.SetBytesProcessed(state.iterations() * RecordBytes());
}
BENCHMARK(BM_DecompressOnly);

// The argument is the Place.
void BM_Save(benchmark::State& state) {
    // Made before the loop and destroyed after it, so creating and deleting the folder is not
    // timed. The iterations share the device: from the second on, each saves where the one before
    // already has.
    BenchDevice device(static_cast<Place>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(LocalSaveFunctions::Save(Records()));
    state.SetBytesProcessed(state.iterations() * RecordBytes());
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    BenchDevice device(static_cast<Place>(state.range(0)));
    // Fills the new, empty folder once, untimed, so that the loop has records to read.
    LocalSaveFunctions::Save(Records());
    for (auto _ : state) benchmark::DoNotOptimize(LocalSaveFunctions::Load(kKeys));
    state.SetBytesProcessed(state.iterations() * RecordBytes());
}
// Only Memory and Disk are registered here; the preference file on disk is measured for saving
// alone.
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
