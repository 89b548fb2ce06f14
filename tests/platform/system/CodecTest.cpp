/*
 * Tests the Base64 and gzip halves of Codec with known values, round trips and damaged input.
 * Decoding returns an optional that is empty on failure, and each failure is expected to log one
 * warning, which the tests count with a log capture. The gzip tests share a fixture holding one
 * repetitive text and its compressed form, which they cut, alter or join to build their cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/system/Codec.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// Holds each byte value once, including zero and those above 127, so code that stops at a nul or
// mishandles signed characters shows up.
std::string AllBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

TEST(Base64Test, KnownVectorsAndRoundTrip) {
    // RFC 4648 section 10.
    const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                           {"f", "Zg=="},
                                                           {"fo", "Zm8="},
                                                           {"foo", "Zm9v"},
                                                           {"foob", "Zm9vYg=="},
                                                           {"fooba", "Zm9vYmE="},
                                                           {"foobar", "Zm9vYmFy"},
                                                           {"\xfb\xff", "+/8="}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Codec::Base64Encode(plain), encoded);
        EXPECT_EQ(Codec::Base64Decode(encoded), plain) << encoded;
    }
    // Lengths are 0, 37, 74 and so on up to 222. Since 37 leaves 1 when divided by 3, they cycle
    // through all three padding cases.
    for (std::size_t n = 0; n <= 256; n += 37) {
        auto bytes = AllBytes().substr(0, n);
        EXPECT_EQ(Codec::Base64Decode(Codec::Base64Encode(bytes)), bytes);
    }
}

TEST(Base64Test, RejectsAnythingNotStrictlyCanonical) {
    // Each text must have one valid spelling only. "Zm8=" is the encoding of "fo"; "Zm9=" differs
    // just in bits that decoding would throw away, so it is refused, as is "Zh==" beside "Zg==".
    // The nul case is given its length explicitly, or the string would end at the nul.
    const std::pair<const char*, std::string> bad[] = {
        {"bad character", "Zm9v!mFy"},
        {"url-safe alphabet", "-_8="},
        {"missing padding", "Zm8"},
        {"missing both paddings", "Zg"},
        {"length not a multiple of 4", "Zm9vY"},
        {"whitespace", "Zm9v\nYmFy"},
        {"trailing space", "Zm9v "},
        {"padding in the middle", "Zg==Zm9v"},
        {"three paddings", "Z==="},
        {"only padding", "===="},
        {"non-zero trailing bits, one pad", "Zm9="},
        {"non-zero trailing bits, two pads", "Zh=="},
        {"nul byte", std::string("Zm9v\0mFy", 8)},
    };
    LogCapture log;
    for (const auto& [why, text] : bad) EXPECT_FALSE(Codec::Base64Decode(text)) << why;
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(bad)));
}

class GzipTest : public ::testing::Test {
protected:
    // Repeated keys make the text compress well while the numbers vary: 0, 919, 838 and so on. It
    // must be declared before the packed form, which is computed from it.
    std::string plain = [] {
        std::string text;
        for (int i = 0; i < 2000; ++i) text += "{\"coins\":" + std::to_string(i * 7919 % 1000) + "},";
        return text;
    }();
    std::string packed = Codec::GzipCompress(plain);
};

TEST_F(GzipTest, RoundTripsAndWritesTheGzipHeader) {
    // A gzip member has a header of at least 10 bytes and an 8-byte trailer, hence 18.
    ASSERT_GE(packed.size(), 18u);
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
    EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
    EXPECT_LT(packed.size(), plain.size() / 4);
    EXPECT_EQ(Codec::GzipDecompress(packed), plain);
    EXPECT_EQ(Codec::GzipDecompress(Codec::GzipCompress("")), "");
    EXPECT_EQ(Codec::GzipDecompress(Codec::GzipCompress(AllBytes())), AllBytes());
}

TEST_F(GzipTest, ReadsMembersBackToBack) {
    // The gzip format allows members to follow one another, and their contents are joined on
    // reading. Bytes after a member that do not start another are refused in the next test.
    EXPECT_EQ(Codec::GzipDecompress(packed + Codec::GzipCompress("tail")), plain + "tail");
}

TEST_F(GzipTest, RejectsDamagedStreams) {
    // Flips one bit, counted from the end. The trailer holds the checksum in four bytes and then
    // the length in four, so 8 hits the first checksum byte and 1 the last length byte.
    auto flipped = [&](std::size_t offsetFromEnd) {
        std::string s = packed;
        s[s.size() - offsetFromEnd] ^= 0x01;
        return s;
    };
    const std::pair<const char*, std::string> bad[] = {
        {"empty", ""},
        {"header only", packed.substr(0, 10)},
        {"truncated body", packed.substr(0, packed.size() / 2)},
        {"truncated trailer", packed.substr(0, packed.size() - 1)},
        {"corrupt crc", flipped(8)},
        {"corrupt length", flipped(1)},
        {"corrupt body", flipped(packed.size() / 2)},
        {"trailing garbage", packed + "x"},
        {"trailing zeros", packed + std::string(4, '\0')},
        {"not gzip", plain},
    };
    LogCapture log;
    // Each damaged stream is followed by a good one: a failure leaves nothing behind for the next call.
    for (const auto& [why, bytes] : bad) {
        EXPECT_FALSE(Codec::GzipDecompress(bytes)) << why;
        EXPECT_EQ(Codec::GzipDecompress(packed), plain) << "after " << why;
    }
    // Counted over the whole loop, so this also shows that the good streams in between logged no
    // warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(std::size(bad)));
}

TEST_F(GzipTest, ThreadsCompressSideBySide) {
    // Sized up front, so each thread writes only its own element and the vector never moves;
    // results are read only after the joins.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < results.size(); ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) results[t] = *Codec::GzipDecompress(Codec::GzipCompress(plain));
        });
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) EXPECT_EQ(result, plain);
    EXPECT_EQ(Codec::GzipCompress(plain), packed);  // the same bytes as a compressor of its own
}

TEST_F(GzipTest, SizeCapStopsAHugeOutput) {
    // Ten mebibytes of one letter shrink to a small input, while the cap passed below is one
    // mebibyte, so only checking the output size can stop it.
    const std::string bomb = Codec::GzipCompress(std::string(10u << 20, 'a'));
    LogCapture log;
    EXPECT_FALSE(Codec::GzipDecompress(bomb, 1u << 20));
    EXPECT_TRUE(log.Contains("larger than"));
    // The cap is inclusive: output of exactly that size passes, and one byte less fails.
    EXPECT_EQ(Codec::GzipDecompress(packed, plain.size()), plain);
    EXPECT_FALSE(Codec::GzipDecompress(packed, plain.size() - 1));
}

}  // namespace
}  // namespace engine
