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
    // rather than decoding to garbage. The reason is logged, or handed to `why` when given.
    static std::optional<std::string> Base64Decode(std::string_view text, std::string* why = nullptr);

    static constexpr std::size_t DefaultMaxDecompressedSize = 64u << 20;

    // One gzip member (RFC 1952).
    static std::string GzipCompress(std::string_view bytes);
    // Reads one or more gzip members. A truncated or corrupt stream, bytes after the last
    // member, or an output larger than maxSize give nullopt (logged, or the reason in `why`).
    static std::optional<std::string> GzipDecompress(std::string_view bytes,
                                                     std::size_t maxSize = DefaultMaxDecompressedSize,
                                                     std::string* why = nullptr);
};

}  // namespace engine
