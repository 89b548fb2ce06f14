#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nilo {

// What reading one record found.
enum class RecordState {
    Found,       // text holds the record
    Absent,      // no copy anywhere: a first run
    Unreadable,  // copies exist but none decodes; they were kept aside. Do not save defaults over
                 // it without telling the player: their progress is in the kept-aside files.
};

struct LoadedRecord {
    RecordState state = RecordState::Absent;
    std::string text;  // the decoded record when Found, else empty
};

struct SaveRecord {
    std::string key;
    std::string value;
};

// Keeps the save records on the device. Every record lives twice in the same stored form
// (Base64 of one gzip stream of its UTF-8 text): as the preference entry <key> and as the file
// <key>.json in the app files folder. Reading prefers the file and falls back to the entry, so
// either copy can be lost or damaged without losing the player's progress. Main thread only.
class LocalSaveFunctions {
public:
    // Stores the records as preference entries, flushes the preferences once, then writes each
    // record's file (atomically), so every entry is durable before its file changes. A record whose file
    // cannot be written is kept in the preferences only, and the entry is marked as the newer copy so the
    // stale file cannot hide it. True when every record reached both copies; failures are logged and never
    // stop the later records.
    static bool Save(const std::vector<SaveRecord>& records);

    // One entry per key asked. The file is read first; a file that is missing or does not decode
    // gives way to the entry (which is then copied to the file), unless the entry is marked newer.
    static std::map<std::string, LoadedRecord> Load(const std::vector<std::string>& keys);

    // UTF-8 bytes, gzip, Base64. Nothing when the compressor fails.
    static std::optional<std::string> CompressString(std::string_view text);
    // Base64, gunzip. Nothing when the input is not Base64 of a whole gzip stream.
    static std::optional<std::string> DecompressString(std::string_view stored);
    // Decodes a stored text (the current form, else the scrambled form of older builds) and adds
    // it to results under key. False, and nothing added, when it decodes as neither.
    static bool ProcessData(std::string_view stored, const std::string& key,
                            std::map<std::string, LoadedRecord>& results);
    // The scrambler of older builds (its own inverse), over UTF-16 code units.
    static std::string EncryptDecrypt(std::string_view text);

    // The full path of a file in the storage folder, after moving it over from the older folder
    // when only the older one has it. A failing move is logged; the new path is returned anyway.
    static std::filesystem::path GetSaveFilePath(const std::string& fileName);
    static void SaveDataToFileSystem(const std::string& key, const std::string& text);
    // The storage folder, fixed when it is first asked for.
    static std::filesystem::path GetPlatformSpecificPath();

    // The 7-digit key of the scrambler of older builds. Anything but seven decimal digits is
    // refused (false, logged).
    static bool SetLegacyKey(std::string_view key);
    static const std::string& LegacyKey();
    static constexpr std::string_view DefaultLegacyKey = "0000000";

    // For tests: forget the folders and the legacy key.
    static void Reset();

private:
    static std::optional<std::string> Decode(std::string_view stored);
};

}  // namespace Nilo
