/*
 * Reads whole files, and replaces them by writing a temporary file that is then renamed over the
 * target. TemporaryBeside and TemporaryOwner are two halves of one naming scheme: the first puts
 * the process id in the name, the second reads it back so that RemoveLeftoverTemporaries can tell
 * a dead writer's file from a running one's. KeepAside renames a file to the stamped name
 * AsideName picks. One atomic byte limit, shared by all writers, lets tests make writes fail.
 */
#include "platform/system/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/Clock.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// The largest size_t stands for no limit, which leaves 0 free to mean that the very first byte
// fails.
constexpr std::size_t kNoFailure = static_cast<std::size_t>(-1);
std::atomic<std::size_t> failAfterBytes{kNoFailure};

std::string Reason(int error) {
    return std::strerror(error);
}

// Owns a file descriptor and closes it on every way out of a function. Copying is deleted because
// two owners would close the same number twice, and by then it may belong to another open file. A
// negative number means there is nothing to close.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // close() can report a delayed write error, so the writer must see its result.
    bool Close() {
        // Ownership is given up before the call, so the destructor does not close the number again
        // even when close fails.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Loops because write may take fewer bytes than offered or be interrupted by a signal. On failure
// errno holds the cause, which WriteAtomic reports. With a limit of 10 and 25 bytes to write, the
// first chunk is cut to 10; once those are written, the next round finds the limit reached and
// fails with ENOSPC.
bool WriteFully(int fd, std::string_view bytes) {
    const std::size_t limit = failAfterBytes.load();
    std::size_t written = 0;
    while (written < bytes.size()) {
        std::size_t chunk = std::min<std::size_t>(bytes.size() - written, 1 << 20);
        if (limit != kNoFailure) {
            if (written >= limit) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, limit - written);
        }
        ssize_t n = ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The file must share the target's folder because rename cannot cross file systems. The process id
// keeps processes apart and the counter keeps writes within one process apart: process 4211 gets
// prefs.json.tmp-4211-0, then prefs.json.tmp-4211-1. TemporaryOwner parses this form, so the two
// must change together.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    auto name =
        path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return path.parent_path() / name;
}

}  // namespace

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno != ENOENT) Log::Warning("cannot open " + path.string() + ": " + Reason(errno));
        return std::nullopt;
    }
    // The size only serves to reserve memory. The loop below reads until the end of the file, so a
    // size that is zero or out of date does no harm.
    struct stat info {};
    std::string out;
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0)
        out.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Warning("cannot read " + path.string() + ": " + Reason(errno));
            return std::nullopt;
        }
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool flushFolder) {
    if (path.has_parent_path()) {
        std::error_code ec;
        // The error is not looked at here: if the folder is still missing, the open below fails
        // and reports why.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    const auto temporary = TemporaryBeside(path);
    Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        Log::Error("cannot write " + path.string() + ": " + Reason(errno));
        return false;
    }
    // Each step runs only if the one before it worked, and step names the one that failed. The
    // flush has to come before the rename, or a power cut could leave the target's name on data
    // that never reached the disk.
    const char* step = nullptr;
    if (!WriteFully(fd.get(), bytes))
        step = "write";
    else if (::fsync(fd.get()) != 0)
        step = "flush";
    else if (!fd.Close())
        step = "close";
    else if (::rename(temporary.c_str(), path.c_str()) != 0)
        step = "rename";
    if (step) {
        // Saved first, because unlink may overwrite errno.
        int error = errno;
        ::unlink(temporary.c_str());
        Log::Error("cannot write " + path.string() + " (" + step + "): " + Reason(error) +
                   "; the old file is kept");
        return false;
    }
    // The rename lives in the folder; without this a power cut can bring the old file back.
    if (flushFolder) FlushFolder(path.parent_path());
    return true;
}

bool Files::FlushFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which open would reject; it means the current
    // folder.
    const auto dirPath = folder.empty() ? std::filesystem::path(".") : folder;
    Descriptor dir(::open(dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        Log::Warning("cannot flush folder " + dirPath.string() + ": " + Reason(errno));
        return false;
    }
    return true;
}

std::filesystem::path Files::AsideName(const std::filesystem::path& path, std::string_view label) {
    const auto now = Clock::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    const std::string stem = "." + std::string(label) + "-" + stamp;
    // Within one second the copies count on past the highest -n there is, so the names keep the
    // order the copies were made in even after older ones were removed.
    const std::string base = path.filename().string() + stem;
    // -1 means no file has this stamp yet, and 0 that only the name without a number is taken. If
    // the plain name and one ending in -3 exist, highest is 3 and the new name ends in -4; with
    // the plain name alone it ends in -1.
    int highest = -1;
    std::error_code ec;
    const auto folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name == base)
            highest = std::max(highest, 0);
        else if (name.starts_with(base + "-"))
            highest = std::max(highest, std::atoi(name.c_str() + base.size() + 1));
    }
    auto aside = path;
    aside += highest < 0 ? stem : stem + "-" + std::to_string(highest + 1);
    return aside;
}

std::optional<std::filesystem::path> Files::KeepAside(const std::filesystem::path& path,
                                                      std::string_view label) {
    auto aside = AsideName(path, label);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        Log::Error("could not keep " + path.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    return aside;
}

std::optional<long> Files::TemporaryOwner(std::string_view fileName) {
    // The last mark counts, so a target whose own name contains the same text still parses.
    // "prefs.json.tmp-4211-0" gives 4211, while "prefs.json.tmp-4211" has no second dash and gives
    // nothing.
    const auto mark = fileName.rfind(".tmp-");
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const auto rest = fileName.substr(mark + 5);
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return std::nullopt;
    auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // Nine digits at most keep stol within range even where long has 32 bits.
    if (!digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1)) || dash > 9) return std::nullopt;
    return std::stol(std::string(rest.substr(0, dash)));
}

// A file with this process's own id counts as left over from an earlier process that had the same
// id. Call this only while no WriteAtomic of this process is working in the folder, or its
// temporary is deleted before the rename.
int Files::RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto owner = TemporaryOwner(it->path().filename().string());
        if (!owner) continue;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        // A running writer's file is its own business (another process on the same folder).
        const bool running =
            *owner != ::getpid() && (::kill(static_cast<pid_t>(*owner), 0) == 0 || errno == EPERM);
        // Signal 0 delivers nothing and only tests that the process exists; EPERM means it exists
        // but may not be signalled.
        if (running) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

void Files::SetWriteFailureAfterBytes(std::optional<std::size_t> bytes) {
    failAfterBytes = bytes.value_or(kNoFailure);
}

}  // namespace engine
