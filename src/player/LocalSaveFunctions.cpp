/*
 * Keeps each save record twice, as a preference entry and as a file, both holding the Base64 text
 * of its gzip. Save flushes all entries before it touches a file, and marks an entry as newer when
 * its file could not be written. Load tries the file first, or the entry first when marked, sets
 * aside a copy that does not decode, and rewrites the file when the entry was used. Decoding falls
 * back to the scrambled text of older builds. The folder paths and the legacy key are shared
 * static state that Reset restores.
 */
#include "player/LocalSaveFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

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

// Empty until the folders are first needed.
std::optional<SaveFolders>& CachedFolders() {
    static std::optional<SaveFolders> folders;
    return folders;
}

const SaveFolders& StorageFolders() {
    auto& folders = CachedFolders();
    if (!folders) {
        std::error_code ec;
        auto storage = engine::Folders::AppFilesPath();
        // Accepts a path whose last parts do not exist yet; if it still fails, the path is used as
        // the platform gave it.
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

// The order of a kept-aside copy's name (<name>.<label>-<YYYYMMDDTHHMMSSZ>[-n]): its stamp, then n.
std::pair<std::string, int> AsideOrder(const std::string& name) {
    // The key may hold dashes too, so each dash is tried until one is followed by a stamp: 16
    // characters, with T as the ninth and Z as the last.
    for (auto dash = name.find('-'); dash != std::string::npos; dash = name.find('-', dash + 1)) {
        if (name.size() < dash + 17 || name[dash + 9] != 'T' || name[dash + 16] != 'Z') continue;
        // Read as a number so that copy 10 ranks after copy 9, which a text comparison would
        // reverse. A name that ends with its stamp counts as 0.
        const int n = dash + 17 < name.size() ? std::atoi(name.c_str() + dash + 18) : 0;
        return {name.substr(dash + 1, 16), n};
    }
    return {name, 0};
}

// Removes the folder only after a full listing has shown no file in it; a listing that breaks off
// leaves it in place.
void RemoveIfNoFiles(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as a file, which keeps the folder.
        if (!it->is_directory(typeError)) return;
    }
    if (ec) return;
    // Not recursive: a folder that still holds folders stays.
    if (!fs::remove(folder, ec) && ec)
        Log::Info("kept the older save folder " + folder.string() + ": " + ec.message());
}

}  // namespace

// One failing record does not stop the others: it turns the result false and the rest are still
// written.
bool LocalSaveFunctions::Save(const std::vector<SaveRecord>& records) {
    bool complete = true;
    struct Compressed {
        // Points at the key inside the caller's records, which outlive this list.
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
    // A failed flush does not end the save: the files are still written and may be the copies that
    // last.
    if (!PlayerPrefs::Save()) {
        Log::Error("could not flush the preferences while saving the records");
        complete = false;
    }
    bool markersChanged = false;
    // Each file is flushed as it is written; their folders once, after the last of them.
    std::vector<fs::path> folders;
    for (const auto& record : ready) {
        const auto marker = NewerEntryMarker(*record.key);
        const auto path = FilePathOf(*record.key);
        if (engine::Files::WriteAtomic(path, record.stored, false)) {
            if (std::find(folders.begin(), folders.end(), path.parent_path()) == folders.end())
                folders.push_back(path.parent_path());
            // The marker goes only after the file write has succeeded. From then on the file is as
            // new as the entry and may be read first again.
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
    for (const auto& folder : folders) engine::Files::FlushFolder(folder);
    // Markers change after the first flush, so they need one of their own.
    if (markersChanged) PlayerPrefs::Save();
    return complete;
}

// Gives every requested key a result. Absent means that neither copy exists; Unreadable means that
// there was at least one and none could be decoded, so a lost record is not mistaken for a new
// player's.
std::map<std::string, LoadedRecord> LocalSaveFunctions::Load(const std::vector<std::string>& keys,
                                                             const RecordChecks& checks) {
    std::map<std::string, LoadedRecord> results;
    for (const auto& key : keys) {
        // Asking for the path can also move an older build's file to it, so this must come before
        // the test for the file.
        const auto path = FilePathOf(key);
        std::error_code ec;
        const bool hasFile = fs::exists(path, ec);
        const bool hasEntry = PlayerPrefs::HasKey(key);
        if (!hasFile && !hasEntry) {
            results[key] = {RecordState::Absent, {}};
            continue;
        }

        const auto found = checks.find(key);
        // A key without a check is allowed; Decode then accepts any text that decompresses.
        const RecordCheck* check = found == checks.end() ? nullptr : &found->second;
        // A copy that does not read as the record is kept aside before anything can overwrite
        // it, and only once: the live copy goes, so the next start does not keep it again.
        auto fromFile = [&] {
            if (!hasFile) return false;
            // Stands when the file gives no bytes at all; otherwise ProcessData replaces it with
            // its own reason.
            std::string why = "it cannot be read";
            const auto raw = engine::Files::ReadAll(path);
            if (raw && ProcessData(*raw, key, results, check, &why)) return true;
            KeepFileAside(key, path, "unreadable", why);
            return false;
        };
        auto fromEntry = [&] {
            if (!hasEntry) return false;
            std::string why;
            const auto raw = PlayerPrefs::GetString(key);
            if (ProcessData(raw, key, results, check, &why)) return true;
            KeepEntryAside(key, raw, why);
            return false;
        };

        // Taken before either copy is tried, because KeepEntryAside deletes the marker and the
        // order is needed again below.
        const bool entryFirst = PlayerPrefs::HasKey(NewerEntryMarker(key));
        // Unmarked, the order is file, then entry; marked, it is entry, then file. Neither copy is
        // tried twice, and fromTheFile ends up true only if the file was the one that decoded.
        bool fromTheFile = !entryFirst && fromFile();
        bool read = fromTheFile || fromEntry();
        if (!read && entryFirst) read = fromTheFile = fromFile();
        if (!read) {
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

// Undoes CompressString in reverse order. The size limit bounds how far a small damaged or crafted
// text can expand in memory.
std::optional<std::string> LocalSaveFunctions::DecompressString(std::string_view stored, std::string* why) {
    const auto gzip = engine::Codec::Base64Decode(stored, why);
    if (!gzip) return std::nullopt;
    return engine::Codec::GzipDecompress(*gzip, engine::Codec::DefaultMaxDecompressedSize, why);
}

// Touches the results only on success, so a failed first copy leaves nothing behind for the
// second.
bool LocalSaveFunctions::ProcessData(std::string_view stored, const std::string& key,
                                     std::map<std::string, LoadedRecord>& results, const RecordCheck* check,
                                     std::string* why) {
    std::string reason;
    auto text = Decode(stored, check, reason);
    if (!text) {
        if (why) *why = reason;
        return false;
    }
    results[key] = {RecordState::Found, std::move(*text)};
    return true;
}

// The present form is tried first, and the scrambled one only if decompressing fails. Text that
// decompresses but is then refused does not get a second try as scrambled text.
std::optional<std::string> LocalSaveFunctions::Decode(std::string_view stored, const RecordCheck* check,
                                                      std::string& why) {
    std::string notStored;
    if (auto text = DecompressString(stored, &notStored)) {
        // The check serves here only as a switch and is not called: with one given, a JSON object
        // passes whatever its members, and so does blank text. Without one, nothing is parsed.
        if (!check || engine::Strings::Trim(*text).empty()) return text;
        // Whole gzip streams are rarely damaged inside, but a hand-edited one must not reach the
        // readers as something they cannot walk.
        const auto parsed = engine::Json::Parse(*text);
        if (parsed.ok() && parsed.value.is_object()) return text;
        why = parsed.ok() ? std::string("its text is JSON ") + parsed.value.type_name() + ", not a record"
                          : "its text is no JSON: " + parsed.error;
        return std::nullopt;
    }
    why = notStored.empty() ? "it is empty" : notStored;
    // Older builds wrote scrambled UTF-8 text; bytes that are not UTF-8 are damage.
    if (!engine::Strings::IsValidUtf8(stored)) return std::nullopt;
    // The scrambler turns any text into some text, so only a text that reads as the record was
    // written by an older build: two stray bytes can unscramble to "{}" and one zero byte to "0".
    auto unscrambled = EncryptDecrypt(stored);
    const auto parsed = engine::Json::Parse(unscrambled);
    // The reason from decompressing is still in place here and is the one reported.
    if (!parsed.ok()) return std::nullopt;
    // Without a check the object must have at least one member, so a chance "{}" is refused.
    const bool record = check ? (*check)(parsed.value) : parsed.value.is_object() && !parsed.value.empty();
    if (record) return unscrambled;
    why = "it is neither the stored form nor a record of an older build";
    return std::nullopt;
}

// The label becomes part of the copy's name. ForgetOldAsideCopies recognises file copies labelled
// "unreadable" or "unparsed" only, so a new label must be added there too, or its copies are never
// cleared out.
void LocalSaveFunctions::KeepFileAside(const std::string& key, const fs::path& path, std::string_view label,
                                       std::string_view why) {
    if (auto aside = engine::Files::KeepAside(path, label))
        Log::Warning("save record '" + key + "': " + path.filename().string() + " is " + std::string(label) +
                     " (" + std::string(why) + "); kept it as " + aside->filename().string());
    ForgetOldAsideCopies(key);
}

void LocalSaveFunctions::KeepEntryAside(const std::string& key, std::string_view raw, std::string_view why) {
    const auto aside = engine::Files::AsideName(GetPlatformSpecificPath() / (key + ".prefs"), "unreadable");
    // The copy must be written before the entry is deleted; on failure the entry is still the only
    // place that holds these bytes.
    if (!engine::Files::WriteAtomic(aside, raw)) {
        Log::Error("could not keep the unreadable preference entry '" + key + "' aside; it stays as it is");
        return;
    }
    Log::Warning("save record '" + key + "': the preference entry is unreadable (" + std::string(why) +
                 "); kept it as " + aside.filename().string());
    PlayerPrefs::DeleteKey(key);
    // The marker ranks the entry above the file, which means nothing once the entry is gone.
    PlayerPrefs::DeleteKey(NewerEntryMarker(key));
    PlayerPrefs::Save();
    ForgetOldAsideCopies(key);
}

// Holds a record to KeptAsideCopies copies, counting those of its file and of its entry together.
// With two more than that, the two oldest go.
void LocalSaveFunctions::ForgetOldAsideCopies(const std::string& key) {
    const auto folder = GetPlatformSpecificPath();
    std::vector<std::pair<std::pair<std::string, int>, fs::path>> kept;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The dot keeps a key from claiming the copies of a longer one: "save" does not match
        // "save2.json.unreadable-...".
        if (!name.starts_with(key + ".")) continue;
        // What follows the key must name a label, so the live ".json" file is not counted and
        // cannot be removed here.
        const auto rest = std::string_view(name).substr(key.size());
        const bool aside = rest.starts_with(".json.unreadable-") || rest.starts_with(".json.unparsed-") ||
                           rest.starts_with(".prefs.unreadable-");
        if (aside) kept.push_back({AsideOrder(name), it->path()});
    }
    if (kept.size() <= KeptAsideCopies) return;
    // Newest first. The stamps have a fixed width with the largest unit in front, so comparing
    // them as text compares their times; the number settles copies of the same second.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = KeptAsideCopies; i < kept.size(); ++i) {
        std::error_code removeError;
        // A copy that cannot be removed is passed over; it is listed again when the next copy is
        // kept.
        fs::remove(kept[i].second, removeError);
    }
    Log::Info("save record '" + key + "': removed " + std::to_string(kept.size() - KeptAsideCopies) +
              " older kept-aside copies");
}

// Sweeps whole folders instead of known keys, so it does not depend on which records are still
// saved.
void LocalSaveFunctions::RemoveLeftovers() {
    const auto& folders = StorageFolders();
    for (const auto& folder : {folders.storage, folders.older}) {
        const int removed = engine::Files::RemoveLeftoverTemporaries(folder);
        if (removed > 0)
            Log::Info("removed " + std::to_string(removed) +
                      " temporary files left by an interrupted save in " + folder.string());
    }
}

// XOR with the same key undoes itself, so one function both scrambles and unscrambles. It works on
// UTF-16 units, not bytes: a letter of two UTF-8 bytes can use up a single key digit. The key
// repeats, so with seven digits unit 7 meets digit 0 again.
std::string LocalSaveFunctions::EncryptDecrypt(std::string_view text) {
    const auto& key = LegacyKey();
    auto units = engine::Strings::ToUtf16(text);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] ^= static_cast<char16_t>(key[i % key.size()]);
    return engine::Strings::FromUtf16(units);
}

// Returns where the file belongs and, on the way, moves an older build's file there. A file
// already at the destination wins, and the older one then stays where it is.
fs::path LocalSaveFunctions::GetSaveFilePath(const std::string& fileName) {
    const auto& folders = StorageFolders();
    const auto destination = folders.storage / fileName;
    const auto source = folders.older / fileName;
    std::error_code ec;
    // If both folders are the same, source and destination are one file, and this returns before
    // any move.
    if (!fs::exists(source, ec) || fs::exists(destination, ec)) return destination;

    // Its error is overwritten by the rename, which fails in turn if the folder is not there.
    fs::create_directories(destination.parent_path(), ec);
    fs::rename(source, destination, ec);
    if (ec) {
        Log::Error("could not move " + source.string() + " to " + destination.string() + ": " + ec.message());
        // The destination is returned even so. Until something is written there, the next call
        // tries the move again.
        return destination;
    }
    Log::Info("moved " + source.string() + " to " + destination.string());
    RemoveIfNoFiles(folders.older);
    return destination;
}

// Goes through Save, so the preference entry is rewritten in the present form as well, and a
// marker is cleared once the file is written.
void LocalSaveFunctions::SaveDataToFileSystem(const std::string& key, const std::string& text) {
    Save({{key, text}});
}

fs::path LocalSaveFunctions::GetPlatformSpecificPath() {
    return StorageFolders().storage;
}

// A refused key leaves the current one in use. The length test also shuts out an empty key, which
// would make EncryptDecrypt divide by zero.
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

// The next use asks the platform for its folders again. References obtained from StorageFolders
// before this call are no longer valid.
void LocalSaveFunctions::Reset() {
    CachedFolders().reset();
    LegacyKeyText() = DefaultLegacyKey;
}

}  // namespace Nilo
