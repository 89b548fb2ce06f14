#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/Json.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// What reading one record found.
enum class RecordState {
    Found,       // text holds the record
    Absent,      // no copy anywhere: a first run
    Unreadable,  // copies exist but none reads as the record; they were kept aside once (the
                 // live copies are gone), so saving the state played from here on loses nothing.
};

// Whether a JSON value read from storage is the record its key names (its key fields present
// with the right types). Anything else counts as damage and the other copy is tried.
using RecordCheck = std::function<bool(const engine::JsonValue&)>;
using RecordChecks = std::map<std::string, RecordCheck>;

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
    // A key with a check also needs its text to be a JSON object (nested at most
    // engine::Json::MaxDepth deep) and, in the scrambled form of older builds, to pass the check.
    // A copy that fails is moved aside (at most KeptAsideCopies per record are kept).
    static std::map<std::string, LoadedRecord> Load(const std::vector<std::string>& keys,
                                                    const RecordChecks& checks = {});

    // UTF-8 bytes, gzip, Base64. Nothing when the compressor fails.
    static std::optional<std::string> CompressString(std::string_view text);
    // Base64, gunzip. Nothing when the input is not Base64 of a whole gzip stream; the reason is
    // logged, or handed to `why` when given.
    static std::optional<std::string> DecompressString(std::string_view stored, std::string* why = nullptr);
    // Decodes a stored text (the current form, else the scrambled form of older builds) and adds
    // it to results under key. False, and nothing added, when it decodes as neither (the reason
    // in `why` when given).
    static bool ProcessData(std::string_view stored, const std::string& key,
                            std::map<std::string, LoadedRecord>& results, const RecordCheck* check = nullptr,
                            std::string* why = nullptr);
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

    // Removes what writes cut short by a crash left in the save folders: temporary files of the
    // atomic writer's own naming whose process is gone. Nothing else is touched.
    static void RemoveLeftovers();

    // Keeps a copy that does not read as its record beside it, under a name no file has, and
    // forgets all but the KeptAsideCopies newest kept copies of that record.
    // `why` says what is wrong with it, for the log line.
    static void KeepFileAside(const std::string& key, const std::filesystem::path& path,
                              std::string_view label, std::string_view why);
    static constexpr std::size_t KeptAsideCopies = 5;
    // Removes all but the KeptAsideCopies newest kept-aside copies of the record.
    static void ForgetOldAsideCopies(const std::string& key);

    // For tests: forget the folders and the legacy key.
    static void Reset();
    TAMBREL_STATICS_RESET(Reset);

private:
    static std::optional<std::string> Decode(std::string_view stored, const RecordCheck* check,
                                             std::string& why);
    static void KeepEntryAside(const std::string& key, std::string_view raw, std::string_view why);
};

}  // namespace Nilo
