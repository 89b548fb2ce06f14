/*
 * Works out a sound's length from its headers alone. Length looks at the first four bytes, rewinds
 * and hands the stream to the WAV or Ogg reader. Both divide a total by a rate and give nullopt
 * when either cannot be found.
 */
#include "platform/engine/audio/ClipFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string_view>
#include <vector>

namespace engine {
namespace {

std::uint32_t U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // Little-endian: bytes 44 AC 00 00 give 44100. Reading through unsigned char prevents sign
    // extension, and the cast keeps the top byte from shifting into an int's sign bit.
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::uint64_t U64(const char* p) {
    return U32(p) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

std::optional<double> WavLength(std::ifstream& in) {
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return std::nullopt;
    std::uint32_t byteRate = 0;
    char head[8];
    // Walks the chunks, each with a four-byte name and a size, until the data chunk. With a byte
    // rate of 176400 and 441000 data bytes the result is 2.5 seconds.
    while (in.read(head, 8)) {
        std::uint32_t size = U32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return std::nullopt;
            byteRate = U32(fmt + 8);
            // Skips what is left of a longer format chunk plus its padding: size 18 skips 2 bytes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            // The format chunk has to come before the data, or there is no rate to divide by.
            if (byteRate == 0) return std::nullopt;
            return static_cast<double>(size) / byteRate;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);  // chunks are padded to even sizes
        }
    }
    return std::nullopt;
}

std::optional<double> OggLength(std::ifstream& in) {
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 64) return std::nullopt;
    std::vector<char> head(static_cast<std::size_t>(std::min<std::streamoff>(size, 4096)));
    in.seekg(0);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::string_view first(head.data(), head.size());
    auto id = first.find("\x01vorbis");
    // The check for 16 bytes covers the seven-byte marker, four version bytes, the channel count
    // and the four-byte sample rate read at offset 12.
    if (first.substr(0, 4) != "OggS" || id == std::string_view::npos || id + 16 > first.size())
        return std::nullopt;
    std::uint32_t rate = U32(head.data() + id + 12);
    if (rate == 0) return std::nullopt;

    // The last page's granule position is the number of samples in the stream.
    std::vector<char> tail(static_cast<std::size_t>(std::min<std::streamoff>(size, 65536)));
    // An Ogg page is smaller than 64 KiB, so this tail is long enough to hold the last page's
    // header.
    in.seekg(size - static_cast<std::streamoff>(tail.size()));
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    std::string_view last(tail.data(), tail.size());
    auto page = last.rfind("OggS");
    if (page == std::string_view::npos || page + 14 > last.size()) return std::nullopt;
    std::uint64_t granule = U64(tail.data() + page + 6);
    // All bits set means that no packet ends on this page, so it carries no position. Otherwise
    // 132300 samples at 44100 Hz give 3 seconds.
    if (granule == ~0ull) return std::nullopt;
    return static_cast<double>(granule) / rate;
}

}  // namespace

std::optional<double> ClipFile::Length(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // Zeroed so that a file shorter than four bytes still compares cleanly and matches neither
    // format.
    char magic[4] = {};
    in.read(magic, 4);
    in.seekg(0);
    if (std::memcmp(magic, "RIFF", 4) == 0) return WavLength(in);
    if (std::memcmp(magic, "OggS", 4) == 0) return OggLength(in);
    return std::nullopt;
}

}  // namespace engine
