#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Byte strings travel as std::string (any byte values, not necessarily UTF-8).
class Codec {
public:
    // Standard alphabet with padding.
    static std::string Base64Encode(std::string_view bytes);
    // Strict: only the standard alphabet, padding required, length a multiple of four, unused
    // trailing bits zero. Anything else is nullopt, so a damaged cloud record is caught here
    // rather than decoding to garbage.
    static std::optional<std::string> Base64Decode(std::string_view text);

    static constexpr std::size_t DefaultMaxDecompressedSize = 64u << 20;

    // One gzip member (RFC 1952).
    static std::string GzipCompress(std::string_view bytes);
    // Reads one or more gzip members. A truncated or corrupt stream, bytes after the last
    // member, or an output larger than maxSize give nullopt (logged).
    static std::optional<std::string> GzipDecompress(std::string_view bytes,
                                                     std::size_t maxSize = DefaultMaxDecompressedSize);
};

}  // namespace engine
