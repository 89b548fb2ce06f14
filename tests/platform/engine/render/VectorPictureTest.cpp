#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/render/VectorPicture.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Shapes that cross the bands' edges: circles, a gradient measured on its shape, strokes, a path.
constexpr const char* kLandscape =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="600" viewBox="0 0 2800 1200">
  <defs><radialGradient id="g" cx="45%" cy="40%" r="70%"><stop offset="0" stop-color="#c6f09a"/><stop offset="1" stop-color="#84cf5e"/></radialGradient></defs>
  <rect x="0" y="0" width="2800" height="1200" fill="url(#g)"/>
  <circle cx="700" cy="600" r="420" fill="#7ec8f0" stroke="#3a78b0" stroke-width="18"/>
  <ellipse cx="2000" cy="300" rx="500" ry="260" fill="#f4a3c0" opacity="0.7"/>
  <path d="M100 1100 C 800 200, 1600 1300, 2700 150" fill="none" stroke="#f3e2c0" stroke-width="60"/>
  <rect x="1500" y="700" width="900" height="380" rx="60" fill="#ffffff" fill-opacity="0.5"/>
</svg>)svg";

// How many pixels of `a` and `b` differ by more than `tolerance` in some channel.
int PixelsApart(const Bitmap& a, const Bitmap& b, int tolerance) {
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance || std::abs(p.a - q.a) > tolerance)
                ++apart;
        }
    return apart;
}

TEST(VectorPictureTest, ALargePictureDrawnInBandsMatchesItDrawnWhole) {
    auto picture = VectorPicture::Parse(kLandscape);
    ASSERT_TRUE(picture);
    // Sizes above and below the banding threshold, with rows that do not split evenly.
    const float scales[] = {1.0f, 1.37f, 0.6f};
    for (float scale : scales) {
        Bitmap banded = picture->Rasterize(scale);
        ASSERT_FALSE(banded.empty()) << scale;
        Bitmap whole = picture->Draw(banded.width(), banded.height());
        ASSERT_EQ(whole.width(), banded.width());
        ASSERT_EQ(whole.height(), banded.height());
        // An edge that falls just on a pixel's middle may smooth one step apart; a band put a row
        // off, or a band missing, shows along whole rows.
        const int pixels = whole.width() * whole.height();
        EXPECT_LE(PixelsApart(banded, whole, 6), pixels / 1000) << "at scale " << scale;
        EXPECT_EQ(PixelsApart(banded, whole, 64), 0) << "at scale " << scale;
    }
}

TEST(VectorPictureTest, PicturesMeasuredOnTheirViewBoxAreDrawnWhole) {
    // A width in percent of the view box: bands would each take their own share of it.
    const std::string percent =
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="1400" height="600" viewBox="0 0 1400 600">
  <rect x="0" y="0" width="50%" height="100%" fill="#ff0000"/>
</svg>)svg";
    auto picture = VectorPicture::Parse(percent);
    ASSERT_TRUE(picture);
    Bitmap drawn = picture->Rasterize(1.0f);
    ASSERT_EQ(drawn.width(), 1400);
    EXPECT_EQ(drawn.GetPixel(300, 300), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(drawn.GetPixel(1100, 300).a, 0) << "the right half stays empty";
}

}  // namespace
