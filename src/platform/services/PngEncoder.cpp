/*
 * Builds a whole PNG in memory: the rows are copied behind filter bytes and compressed, then the
 * signature and the IHDR, IDAT and IEND chunks are joined in that order. An invalid picture or a
 * failed compression gives an empty string.
 */
#include "platform/services/PngEncoder.h"

#include <zlib.h>

#include <cstring>

namespace engine::services {
namespace {

// PNG numbers are big-endian, so the high byte goes first: 258 becomes 00 00 01 02.
void PutU32(std::string& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    out.append(bytes, 4);
}

void PutChunk(std::string& out, const char type[4], const std::string& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because a chunk's checksum covers its type and data but
    // not its length.
    const std::size_t start = out.size();
    out.append(type, 4);
    out += data;
    const auto* crcBytes = reinterpret_cast<const Bytef*>(out.data() + start);
    PutU32(out, static_cast<std::uint32_t>(crc32(0L, crcBytes, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string PngEncoder::Encode(const ScreenPicture& picture) {
    if (!picture.valid()) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;

    // Each row starts with its filter type; 0 leaves the row as it is.
    std::string raw;
    // One extra byte per row for the filter type: a 2x2 picture takes 2 * (8 + 1) = 18 bytes.
    raw.reserve((rowBytes + 1) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(picture.rgba.data()) + y * rowBytes, rowBytes);
    }
    // The worst-case size; compress2 overwrites it with the bytes really used, and the buffer is
    // then cut to that.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string header;
    PutU32(header, static_cast<std::uint32_t>(picture.width));
    PutU32(header, static_cast<std::uint32_t>(picture.height));
    header += '\x08';        // bit depth
    header += '\x06';        // colour type: RGBA
    header.append(3, '\0');  // compression, filter, interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    // The end chunk has no data, so its length is 0 and its checksum covers the type alone.
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace engine::services
