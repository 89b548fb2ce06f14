/*
 * Settles one data root per run and builds the other paths from it. Configure chooses the root,
 * stores it under a mutex and creates the subfolders; the path getters go through Root, which
 * falls back to the default when nothing was configured. The first root stored wins until Reset,
 * so a chosen folder has to be configured before any path is asked for.
 */
#include "platform/system/Folders.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/system/Log.h"

namespace engine {
namespace {

struct FolderState {
    std::mutex mutex;
    std::optional<std::filesystem::path> root;
};

// A static inside the function is built on first use, so the state is ready even for callers that
// run during static initialization.
FolderState& State() {
    static FolderState state;
    return state;
}

// An empty variable counts as unset, so the search moves on to the next candidate.
std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path DefaultRoot() {
    if (auto dir = Environment("TAMBREL_DATA_DIR")) return *dir;
    // XDG says a relative value is to be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "tambrel";
    if (auto home = Environment("HOME")) return *home / ".local" / "share" / "tambrel";
    Log::Warning("no HOME, XDG_DATA_HOME or TAMBREL_DATA_DIR; keeping data in ./tambrel-data");
    return "tambrel-data";
}

// An absolute root keeps its meaning if the working directory changes later. Normalizing makes
// /a/../b equal to /b when Configure compares roots; it works on the text alone and does not
// resolve symbolic links.
std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal();
}

bool CreateFolders(const std::filesystem::path& root) {
    // A failure does not end the loop, so the second folder is still tried and each error gets its
    // own log line.
    bool ok = true;
    for (const char* sub : {"persistent", "files"}) {
        std::error_code ec;
        std::filesystem::create_directories(root / sub, ec);
        if (ec) {
            Log::Error("cannot create " + (root / sub).string() + ": " + ec.message());
            ok = false;
        }
    }
    return ok;
}

std::filesystem::path Root() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.root) return *s.root;
    }
    // The lock is released by now because Configure takes the same mutex, which is not recursive.
    // If another thread configures in between, its root stands, and the read below returns that
    // one.
    Log::Warning("data folders used before Folders::Configure; using the default root");
    Folders::Configure();
    std::lock_guard lock(s.mutex);
    return *s.root;
}

}  // namespace

bool Folders::Configure(std::optional<std::filesystem::path> dataDir) {
    auto root = Absolute(dataDir && !dataDir->empty() ? *dataDir : DefaultRoot());
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.root) {
            if (*s.root != root)
                Log::Warning("data folder is already " + s.root->string() + " for this run; ignoring " +
                             root.string());
            return *s.root == root;
        }
        s.root = root;
    }
    Log::Info("data folder: " + root.string());
    return CreateFolders(root);
}

bool Folders::IsConfigured() {
    std::lock_guard lock(State().mutex);
    return State().root.has_value();
}

std::filesystem::path Folders::DataRoot() {
    return Root();
}
std::filesystem::path Folders::PersistentDataPath() {
    return Root() / "persistent";
}
std::filesystem::path Folders::AppFilesPath() {
    return Root() / "files";
}

void Folders::Reset() {
    std::lock_guard lock(State().mutex);
    State().root.reset();
}

}  // namespace engine
