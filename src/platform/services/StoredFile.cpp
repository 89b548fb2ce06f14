#include "platform/services/StoredFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/system/Log.h"

namespace engine::services {

std::optional<std::string> StoredFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool StoredFile::WriteAtomic(const std::filesystem::path& file, const std::string& text) {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    const char* data = text.data();
    std::size_t left = text.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) {
            data += n;
            left -= static_cast<std::size_t>(n);
        }
    }
    ok = ok && ::fsync(fd) == 0;
    const int writeErrno = errno;
    if (fd >= 0) ::close(fd);
    if (ok) std::filesystem::rename(temp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        Log::Error("Could not write " + file.string() + ": " +
                   (ok ? ec.message() : std::strerror(writeErrno)));
        return false;
    }
    return true;
}

StoredFile::JsonRead StoredFile::ReadObject(const std::filesystem::path& file, const std::string& what,
                                            nlohmann::ordered_json& out) {
    auto text = Read(file);
    if (!text) return JsonRead::Missing;
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Error("The " + what + " file " + file.string() + " is not readable JSON; it is left as it is");
        return JsonRead::Corrupt;
    }
    out = std::move(parsed);
    return JsonRead::Read;
}

}  // namespace engine::services
