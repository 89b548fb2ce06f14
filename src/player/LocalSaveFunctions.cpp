#include "player/LocalSaveFunctions.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "platform/system/Clock.h"
#include "platform/system/Codec.h"
#include "platform/system/Files.h"
#include "platform/system/Folders.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/PlayerPrefs.h"
#include "platform/system/Strings.h"

namespace Nilo {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PlayerPrefs;

struct SaveFolders {
    fs::path storage;  // where the records live now
    fs::path older;    // where older builds kept them
};

std::optional<SaveFolders>& CachedFolders() {
    static std::optional<SaveFolders> folders;
    return folders;
}

const SaveFolders& StorageFolders() {
    auto& folders = CachedFolders();
    if (!folders) {
        std::error_code ec;
        auto storage = engine::Folders::AppFilesPath();
        auto canonical = fs::weakly_canonical(storage, ec);
        folders = SaveFolders{ec ? storage : canonical, engine::Folders::PersistentDataPath()};
    }
    return *folders;
}

std::string& LegacyKeyText() {
    static std::string key(LocalSaveFunctions::DefaultLegacyKey);
    return key;
}

// Set while the preference entry of a record is newer than its file (the last file write
// failed), so that a stale file never hides the newer entry.
std::string NewerEntryMarker(const std::string& key) {
    return key + "_PrefsNewer";
}

fs::path FilePathOf(const std::string& key) {
    return LocalSaveFunctions::GetSaveFilePath(key + ".json");
}

void KeepFileAside(const fs::path& path) {
    if (auto aside = engine::Files::KeepAside(path, "unreadable"))
        Log::Warning("kept the unreadable " + path.string() + " as " + aside->string());
}

void KeepEntryAside(const std::string& key, std::string_view raw) {
    const auto aside = engine::Files::AsideName(
        LocalSaveFunctions::GetPlatformSpecificPath() / (key + ".prefs"), "unreadable");
    if (engine::Files::WriteAtomic(aside, raw))
        Log::Warning("kept the unreadable preference entry '" + key + "' as " + aside.string());
    else
        Log::Error("could not keep the unreadable preference entry '" + key + "' aside");
}

void RemoveIfNoFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError)) return;
    }
    if (ec) return;
    // Not recursive: a folder that still holds folders stays.
    if (!fs::remove(folder, ec) && ec)
        Log::Info("kept the older save folder " + folder.string() + ": " + ec.message());
}

}  // namespace

bool LocalSaveFunctions::Save(const std::vector<SaveRecord>& records) {
    bool complete = true;
    struct Compressed {
        const std::string* key;
        std::string stored;
    };
    std::vector<Compressed> ready;
    ready.reserve(records.size());
    for (const auto& [key, value] : records) {
        auto stored = CompressString(value);
        if (!stored) {
            Log::Error("could not compress save record '" + key +
                       "'; its stored copies are left as they were");
            complete = false;
            continue;
        }
        ready.push_back({&key, std::move(*stored)});
    }
    if (ready.empty()) return complete;

    // Every entry is durable before any file is touched; one flush covers them all.
    for (const auto& record : ready) PlayerPrefs::SetString(*record.key, record.stored);
    if (!PlayerPrefs::Save()) {
        Log::Error("could not flush the preferences while saving the records");
        complete = false;
    }
    bool markersChanged = false;
    for (const auto& record : ready) {
        const auto marker = NewerEntryMarker(*record.key);
        if (engine::Files::WriteAtomic(FilePathOf(*record.key), record.stored)) {
            if (PlayerPrefs::HasKey(marker)) {
                PlayerPrefs::DeleteKey(marker);
                markersChanged = true;
            }
        } else {
            Log::Error("save record '" + *record.key + "' is kept in the preferences only");
            PlayerPrefs::SetInt(marker, 1);
            markersChanged = true;
            complete = false;
        }
    }
    if (markersChanged) PlayerPrefs::Save();
    return complete;
}

std::map<std::string, LoadedRecord> LocalSaveFunctions::Load(const std::vector<std::string>& keys) {
    std::map<std::string, LoadedRecord> results;
    for (const auto& key : keys) {
        const auto path = FilePathOf(key);
        std::error_code ec;
        const bool hasFile = fs::exists(path, ec);
        const bool hasEntry = PlayerPrefs::HasKey(key);
        if (!hasFile && !hasEntry) {
            results[key] = {RecordState::Absent, {}};
            continue;
        }

        // A copy that does not decode is kept aside before anything can overwrite it.
        auto fromFile = [&] {
            if (!hasFile) return false;
            const auto raw = engine::Files::ReadAll(path);
            if (raw && ProcessData(*raw, key, results)) return true;
            KeepFileAside(path);
            return false;
        };
        auto fromEntry = [&] {
            if (!hasEntry) return false;
            const auto raw = PlayerPrefs::GetString(key);
            if (ProcessData(raw, key, results)) return true;
            KeepEntryAside(key, raw);
            return false;
        };

        const bool entryFirst = PlayerPrefs::HasKey(NewerEntryMarker(key));
        bool fromTheFile = !entryFirst && fromFile();
        bool found = fromTheFile || fromEntry();
        if (!found && entryFirst) found = fromTheFile = fromFile();
        if (!found) {
            Log::Error("save record '" + key + "' is unreadable in every copy");
            results[key] = {RecordState::Unreadable, {}};
            continue;
        }
        // The file is the copy read first next time; make it hold what was read.
        if (!fromTheFile) SaveDataToFileSystem(key, results[key].text);
    }
    return results;
}

std::optional<std::string> LocalSaveFunctions::CompressString(std::string_view text) {
    const auto gzip = engine::Codec::GzipCompress(text);
    if (gzip.empty()) return std::nullopt;  // even an empty text makes a gzip header
    return engine::Codec::Base64Encode(gzip);
}

std::optional<std::string> LocalSaveFunctions::DecompressString(std::string_view stored) {
    const auto gzip = engine::Codec::Base64Decode(stored);
    if (!gzip) return std::nullopt;
    return engine::Codec::GzipDecompress(*gzip);
}

bool LocalSaveFunctions::ProcessData(std::string_view stored, const std::string& key,
                                     std::map<std::string, LoadedRecord>& results) {
    auto text = Decode(stored);
    if (!text) return false;
    results[key] = {RecordState::Found, std::move(*text)};
    return true;
}

std::optional<std::string> LocalSaveFunctions::Decode(std::string_view stored) {
    if (auto text = DecompressString(stored)) return text;
    // Anything the scrambler turns into JSON was written by an older build; anything else is
    // damage (a cut-off file), which must not pass for a record.
    auto unscrambled = EncryptDecrypt(stored);
    if (engine::Json::Parse(unscrambled).ok()) return unscrambled;
    return std::nullopt;
}

std::string LocalSaveFunctions::EncryptDecrypt(std::string_view text) {
    const auto& key = LegacyKey();
    auto units = engine::Strings::ToUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= static_cast<char16_t>(key[i % key.size()]);
    return engine::Strings::FromUtf16(units);
}

fs::path LocalSaveFunctions::GetSaveFilePath(const std::string& fileName) {
    const auto& folders = StorageFolders();
    const auto destination = folders.storage / fileName;
    const auto source = folders.older / fileName;
    std::error_code ec;
    if (!fs::exists(source, ec) || fs::exists(destination, ec)) return destination;

    fs::create_directories(destination.parent_path(), ec);
    fs::rename(source, destination, ec);
    if (ec) {
        Log::Error("could not move " + source.string() + " to " + destination.string() + ": " + ec.message());
        return destination;
    }
    Log::Info("moved " + source.string() + " to " + destination.string());
    RemoveIfNoFiles(folders.older);
    return destination;
}

void LocalSaveFunctions::SaveDataToFileSystem(const std::string& key, const std::string& text) {
    Save({{key, text}});
}

fs::path LocalSaveFunctions::GetPlatformSpecificPath() {
    return StorageFolders().storage;
}

bool LocalSaveFunctions::SetLegacyKey(std::string_view key) {
    const bool digits = std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (key.size() != DefaultLegacyKey.size() || !digits) {
        Log::Error("the legacy save key must be seven decimal digits; keeping the one set");
        return false;
    }
    LegacyKeyText() = key;
    return true;
}

const std::string& LocalSaveFunctions::LegacyKey() {
    return LegacyKeyText();
}

void LocalSaveFunctions::Reset() {
    CachedFolders().reset();
    LegacyKeyText() = DefaultLegacyKey;
}

}  // namespace Nilo
