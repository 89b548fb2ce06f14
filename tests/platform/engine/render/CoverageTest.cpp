#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/RenderTarget.h"

using namespace engine;
using Coverage = RenderTarget::Coverage;

namespace {

// Which squares of a picture are clear, solid or mixed decides which are copied, left out or
// blended: one wrong square shows as a hole or a halo on screen.
TEST(CoverageTest, EachSquareIsClearSolidOrMixed) {
    // 300x250: squares of 64 make 5 columns (the last 44 wide) and 4 rows (the last 58 high).
    Bitmap px(300, 250, Color32{0, 0, 0, 0});
    // Squares count rows from the top, as the texture's rows go; a bitmap's y goes up.
    auto set = [&](int x, int row, Color32 c) { px.SetPixel(x, 249 - row, c); };
    for (int row = 0; row < 250; ++row)
        for (int x = 64; x < 300; ++x) set(x, row, Color32{10, 20, 30, 255});
    set(299, 249, Color32{10, 20, 30, 254});  // the last pixel of the last square
    set(70, 70, Color32{0, 0, 0, 0});         // one hole in a solid square
    for (int row = 0; row < 64; ++row) set(130, row, Color32{0, 0, 0, 128});
    const Coverage c = Coverage::Of(px.data(), px.pitch(), px.width(), px.height());
    EXPECT_FALSE(c.solid);
    ASSERT_EQ(c.columns, 5);
    ASSERT_EQ(c.rows, 4);
    const std::vector<std::uint8_t> expected = {
        Coverage::kClear, Coverage::kSolid, Coverage::kMixed, Coverage::kSolid, Coverage::kSolid,
        Coverage::kClear, Coverage::kMixed, Coverage::kSolid, Coverage::kSolid, Coverage::kSolid,
        Coverage::kClear, Coverage::kSolid, Coverage::kSolid, Coverage::kSolid, Coverage::kSolid,
        Coverage::kClear, Coverage::kSolid, Coverage::kSolid, Coverage::kSolid, Coverage::kMixed,
    };
    EXPECT_EQ(c.tiles, expected);
}

TEST(CoverageTest, SmallOrSolidPicturesKeepNoSquares) {
    const struct {
        int width, height;
        std::uint8_t alpha;
        bool solid;
    } cases[] = {
        {100, 100, 128, false},  // too small to be worth squares
        {400, 400, 255, true},   // solid: one copy, no squares
        {1, 1, 255, true},
    };
    for (const auto& c : cases) {
        Bitmap px(c.width, c.height, Color32{1, 2, 3, c.alpha});
        const Coverage coverage = Coverage::Of(px.data(), px.pitch(), px.width(), px.height());
        EXPECT_EQ(coverage.solid, c.solid) << c.width << " x " << c.height;
        EXPECT_TRUE(coverage.tiles.empty()) << c.width << " x " << c.height;
    }
}

}  // namespace
