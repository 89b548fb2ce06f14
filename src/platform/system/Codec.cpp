/*
 * Converts bytes to and from base64 text and gzip streams. Base64 works through a fixed alphabet
 * and its reverse table; gzip works through zlib streams that each thread keeps and resets between
 * calls. Decoders check their input and return nothing on damage, with the reason passed to Fail,
 * while compression logs its failures and returns empty text.
 */
#include "platform/system/Codec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "platform/system/Log.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalid = 0xFF;

// Inverts the alphabet at compile time, so decoding a character is one lookup: 'A' gives 0, '/'
// gives 63, and characters outside it give kInvalid, which no six-bit value can equal.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr auto kDecode = MakeDecodeTable();

constexpr int kGzipWindowBits = 15 + 16;  // 16 asks zlib for the gzip wrapper, not zlib's own

// The reason goes to the caller when it asked for it, else to the log.
std::optional<std::string> Fail(std::string* reason, const std::string& why) {
    if (reason)
        *reason = why;
    else
        Log::Warning(why);
    return std::nullopt;
}

}  // namespace

std::string Codec::Base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of three bytes takes four characters: 1 byte needs 4, 4 bytes need 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    auto byte = [&](std::size_t i) {
        // The step through unsigned char keeps bytes from 0x80 up from being sign-extended and
        // spilling into their neighbours.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out += kAlphabet[n >> 18];
        out += kAlphabet[n >> 12 & 63];
        out += kAlphabet[n >> 6 & 63];
        out += kAlphabet[n & 63];
    }
    std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Missing bytes count as zero. For "M", n is 77 << 16, giving the indexes 19 and 16 and so
        // "TQ==".
        std::uint32_t n = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
        out += kAlphabet[n >> 18];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Codec::Base64Decode(std::string_view text, std::string* why) {
    if (text.size() % 4 != 0)
        return Fail(why, "base64: length " + std::to_string(text.size()) + " is not a multiple of 4");
    std::size_t padding = 0;
    // The length is a multiple of 4 here, so a non-empty text has at least four characters and the
    // second last can be read. An '=' elsewhere stays in the body and is refused by the table.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t body = text.size() - padding;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = 0; i < body; ++i) {
        std::uint8_t v = kDecode[static_cast<unsigned char>(text[i])];
        if (v == kInvalid)
            return Fail(why, "base64: character " + std::to_string(static_cast<unsigned char>(text[i])) +
                                 " at " + std::to_string(i) + " is not in the alphabet");
        // Six bits enter per character and a byte leaves once eight are waiting. For "TQ==", 19
        // and 16 make 1232; shifted right by 4 that is 77, "M", with four zero bits left over.
        // "TR==" would leave a 1 and is refused below. The mask keeps old bits from piling up.
        bits = (bits << 6 | v) & 0xFFFFFF;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>(bits >> bitCount & 0xFF);
        }
    }
    // What is left over must be the zero padding bits a canonical encoder writes.
    if (bits & ((1u << bitCount) - 1)) return Fail(why, "base64: non-zero bits before the padding");
    return out;
}

namespace {

// One compressor and one decompressor per thread, reset for each call: setting up zlib's state
// (some 270 KB for the compressor) costs more than compressing a small record.
class ZlibStream {
public:
    // Allocates nothing yet; zlib's state is created by the first Fresh. Copying is disabled
    // because that state belongs to one z_stream and must be ended once.
    explicit ZlibStream(bool compressor) : compressor_(compressor) {}
    ~ZlibStream() { End(); }
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;

    // The stream, fresh as if just made; null when zlib could not start it.
    z_stream* Fresh() {
        if (ready_) {
            // A reset keeps the allocated memory and parameters. If it fails, the stream is ended
            // and set up from scratch below.
            const int reset = compressor_ ? deflateReset(&stream_) : inflateReset(&stream_);
            if (reset == Z_OK) return &stream_;
            End();
        }
        const int init = compressor_ ? deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                                                    kGzipWindowBits, 8, Z_DEFAULT_STRATEGY)
                                     : inflateInit2(&stream_, kGzipWindowBits);
        if (init != Z_OK) {
            stream_ = z_stream{};
            return nullptr;
        }
        ready_ = true;
        return &stream_;
    }

private:
    void End() {
        if (!ready_) return;
        if (compressor_)
            deflateEnd(&stream_);
        else
            inflateEnd(&stream_);
        // Clearing the flag and the stream makes a second End harmless and lets Fresh initialise
        // again.
        ready_ = false;
        stream_ = z_stream{};
    }

    bool compressor_;
    bool ready_ = false;
    z_stream stream_{};
};

z_stream* FreshCompressor() {
    // Being thread_local, the stream needs no lock, but the pointer is for the calling thread and
    // its contents last until that thread's next call.
    static thread_local ZlibStream compressor(true);
    return compressor.Fresh();
}

z_stream* FreshDecompressor() {
    static thread_local ZlibStream decompressor(false);
    return decompressor.Fresh();
}

}  // namespace

std::string Codec::GzipCompress(std::string_view bytes) {
    // Half the range of uInt leaves room for the output bound, which can exceed the input, to fit
    // avail_out as well.
    if (bytes.size() > std::numeric_limits<uInt>::max() / 2) {
        Log::Error("gzip: " + std::to_string(bytes.size()) + " bytes is too much to compress in one piece");
        return {};
    }
    z_stream* compressor = FreshCompressor();
    if (!compressor) {
        Log::Error("gzip: could not start the compressor");
        return {};
    }
    z_stream& stream = *compressor;
    // The bound is asked after the stream is set up, since it depends on the stream's parameters
    // and includes the gzip wrapper. Even empty input yields a header and trailer, so an empty
    // result means failure.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // deflateBound makes room for everything, so one call finishes the stream.
    int result = deflate(&stream, Z_FINISH);
    // total_out is the length really written; the rest of the bound is cut off.
    out.resize(stream.total_out);
    if (result != Z_STREAM_END) {
        Log::Error("gzip: compression failed (" + std::to_string(result) + ")");
        return {};
    }
    return out;
}

std::optional<std::string> Codec::GzipDecompress(std::string_view bytes, std::size_t maxSize,
                                                 std::string* why) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) return Fail(why, "gzip: input too large");
    z_stream* decompressor = FreshDecompressor();
    if (!decompressor) return Fail(why, "gzip: could not start the decompressor");
    z_stream& stream = *decompressor;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());

    const auto tooLarge = [&] {
        return Fail(why, "gzip: output larger than " + std::to_string(maxSize) + " bytes");
    };
    std::string out;
    std::size_t produced = 0;
    for (;;) {
        // Grows just when the buffer is full, so inflate has room on every pass. With 100 input
        // bytes and a cap of 1000 the sizes are 400, 800 and 1001; filling the last means the cap
        // is passed.
        if (produced == out.size()) {
            if (out.size() > maxSize) return tooLarge();
            // Geometric growth, but never more than one byte past the cap: enough to tell
            // "exactly the cap" from "over it" without allocating what a hostile stream asks for.
            std::size_t grown = std::max(out.size() * 2, std::max<std::size_t>(bytes.size() * 4, 256));
            out.resize(std::min(grown, maxSize + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        stream.avail_out =
            static_cast<uInt>(std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max()));
        // avail_out counts down, so room minus what remains is what this pass wrote. produced is
        // kept apart from total_out because a reset between members clears that one.
        const uInt room = stream.avail_out;
        int result = inflate(&stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (result == Z_STREAM_END) {
            if (stream.avail_in == 0) break;
            // RFC 1952 allows several members back to back; anything else after the end is damage.
            if (stream.avail_in < 2 || stream.next_in[0] != 0x1f || stream.next_in[1] != 0x8b)
                return Fail(why,
                            "gzip: " + std::to_string(stream.avail_in) + " stray bytes after the stream");
            // The reset keeps next_in and avail_in, so the next member is read from where the last
            // ended and its output is appended. The cap applies to all members together.
            inflateReset(&stream);
        } else if (result == Z_BUF_ERROR && stream.avail_in == 0) {
            return Fail(why, "gzip: stream is truncated");
        } else if (result != Z_OK && result != Z_BUF_ERROR) {
            return Fail(why, std::string("gzip: corrupt stream (") +
                                 (stream.msg ? stream.msg : "unknown error") + ")");
        }
    }
    // Catches a stream that ends in the very pass that writes the byte past the cap, which the
    // check at the top of the loop does not see.
    if (produced > maxSize) return tooLarge();
    out.resize(produced);
    return out;
}

}  // namespace engine
