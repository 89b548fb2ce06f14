/*
 * The tests check the device values that LocalDeviceInfo derives or stores, and the PNG files that
 * LocalScreenCapture writes. The id is checked through fresh objects on the same folder, so it has
 * to come from disk and not from memory. The PNG is taken apart by hand with zlib and compared
 * with the source pixels, byte by byte.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "platform/services/LocalDeviceInfo.h"
#include "platform/services/LocalScreenCapture.h"
#include "platform/services/ServiceError.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine::services;
using testing_support::TempDir;

namespace {

TEST(LocalDeviceInfoTest, CultureNameComesFromTheLocaleInLanguageRegionForm) {
    // The encoding after the dot and the modifier after the at sign are dropped, and the
    // underscore becomes a hyphen: pt_BR.UTF-8 gives pt-BR. C and POSIX name no language, so they
    // fall back to en-US.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR.UTF-8", "pt-BR"},   {"en_US.UTF-8", "en-US"}, {"de_DE@euro", "de-DE"}, {"fr", "fr"},
        {"zh_CN.GB18030", "zh-CN"}, {"C", "en-US"},           {"POSIX", "en-US"},      {"", "en-US"},
        {"C.UTF-8", "en-US"},
    };
    for (auto [locale, culture] : cases)
        EXPECT_EQ(LocalDeviceInfo::CultureFromLocale(locale), culture) << locale;
}

TEST(LocalDeviceInfoTest, TheUniqueIdStaysWithItsDataFolderAndABrokenOneIsReplaced) {
    TempDir phone("phone"), tablet("tablet");
    const std::string id = LocalDeviceInfo(phone.path()).uniqueId();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(LocalDeviceInfo(phone.path()).uniqueId(), id);
    EXPECT_NE(LocalDeviceInfo(tablet.path()).uniqueId(), id);

    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next LocalDeviceInfo reads it.
    std::ofstream(phone / "device-id") << "garbage";
    const std::string replaced = LocalDeviceInfo(phone.path()).uniqueId();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_NE(replaced, "garbage");
    // The replacement has to be saved as well, or each run would make up another id.
    EXPECT_EQ(LocalDeviceInfo(phone.path()).uniqueId(), replaced);
}

// Reads four bytes, highest first, as PNG stores its numbers. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended into the upper bits.
std::uint32_t U32(const std::string& s, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(s[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

class LocalScreenCaptureTest : public testing_support::EngineTest {
protected:
    TempDir data;
};

TEST_F(LocalScreenCaptureTest, WritesTheSourcesPixelsAsAPngThatDecodesBack) {
    ScreenPicture picture{3, 2, {}};
    // 24 bytes with values 0 to 230, each different, so swapped channels or rows would show. Width
    // and height differ for the same reason.
    for (int i = 0; i < 3 * 2 * 4; ++i) picture.rgba.push_back(static_cast<std::uint8_t>(i * 10));
    LocalScreenCapture capture;
    capture.SetSource([&] { return picture; });
    auto task = capture.CaptureToFile(data / "CameraScreenshot.png");
    ASSERT_TRUE(task.IsSucceeded()) << task.ErrorMessage();

    std::ifstream in(data / "CameraScreenshot.png", std::ios::binary);
    const std::string png(std::istreambuf_iterator<char>(in), {});
    ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // The signature takes 8 bytes and the chunk's length and type 4 each, so the width is at 16
    // and the height at 20.
    EXPECT_EQ(U32(png, 16), 3u);
    EXPECT_EQ(U32(png, 20), 2u);
    const std::size_t idat = png.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    // A chunk's length stands right before its type, and its data starts 4 bytes after the type's
    // first letter.
    const std::uint32_t length = U32(png, idat - 4);
    // Each row is one filter byte and 3 * 4 pixel bytes, so two rows make 26 bytes.
    std::vector<unsigned char> raw(2 * (1 + 3 * 4));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(png.data() + idat + 4), length),
              Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(raw[y * 13], 0) << "filter byte";
        // The filter byte shifts the rows: the second row's first pixel byte is raw[14] but
        // rgba[12].
        for (int x = 0; x < 12; ++x) EXPECT_EQ(raw[y * 13 + 1 + x], picture.rgba[y * 12 + x]);
    }
}

TEST_F(LocalScreenCaptureTest, WithoutAPictureTheCaptureFailsAndWritesNothing) {
    LocalScreenCapture capture;
    auto noSource = capture.CaptureToFile(data / "shot.png");
    EXPECT_TRUE(noSource.IsFaulted());
    // A 4 by 4 picture needs 64 bytes and this one has 3, so it must be refused before a file is
    // created.
    capture.SetSource([] { return std::optional<ScreenPicture>(ScreenPicture{4, 4, {1, 2, 3}}); });
    auto badPicture = capture.CaptureToFile(data / "shot.png");
    EXPECT_THROW(badPicture.Result(), ServiceError);
    EXPECT_THROW(noSource.Result(), ServiceError);
    EXPECT_FALSE(std::filesystem::exists(data / "shot.png"));
}

}  // namespace
