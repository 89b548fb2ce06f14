#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/render/Bitmap.h"
#include "platform/engine/render/OffscreenTarget.h"
#include "platform/engine/render/PictureTestSupport.h"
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

// Meshes that hold still are drawn from a copy made once; where their triangles overlap (one
// particle over another) each must still blend over the one below, frame after frame.
TEST(MeshCopyTest, OverlappingAndTurnedMeshesLookAsInTheirFirstFrame) {
    OffscreenTarget offscreen(320, 200);
    ASSERT_TRUE(offscreen.valid());
    RenderTarget& target = offscreen.target();
    // A soft round spot: opaque in the middle, clear at the edge.
    Bitmap spot(64, 64, Color32{0, 0, 0, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 31.5f, static_cast<float>(y) - 31.5f) / 32;
            spot.SetPixel(x, y,
                          Color32{250, 200, 40, static_cast<std::uint8_t>(255 * std::max(0.0f, 1 - d))});
        }
    const SpriteRef sprite = Sprite::FromBitmap("spot", spot);
    auto quad = [](std::vector<Vertex>& v, std::vector<int>& i, Vec2 at, float size, float turn, Color c) {
        const int base = static_cast<int>(v.size());
        const float cs = std::cos(turn) * size / 2, sn = std::sin(turn) * size / 2;
        const Vec2 corners[4] = {
            {-cs + sn, -sn - cs}, {-cs - sn, -sn + cs}, {cs - sn, sn + cs}, {cs + sn, sn - cs}};
        const Vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int k = 0; k < 4; ++k) v.push_back({at + corners[k], c, uvs[k]});
        for (int k : {0, 1, 2, 0, 2, 3}) i.push_back(base + k);
    };
    const struct {
        const char* what;
        std::vector<std::pair<Vec2, float>> spots;  // where, turned by
    } cases[] = {
        {"one turned spot", {{{160.3f, 100.6f}, 0.4f}}},
        {"two spots, one over the other", {{{140, 100}, 0}, {{170.5f, 95.2f}, 0.3f}}},
        {"three spots in a row", {{{100, 100}, 0.1f}, {{130, 100}, 0.2f}, {{160, 100}, 0.3f}}},
    };
    for (const auto& c : cases) {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        for (const auto& [at, turn] : c.spots) quad(vertices, indices, at, 90, turn, Color(1, 1, 1, 0.8f));
        Bitmap first;
        for (int frame = 0; frame < 4; ++frame) {
            target.BeginFrame();
            target.Clear(Color::FromBytes(20, 40, 120));
            target.DrawMesh(vertices, indices, sprite.get());
            const Bitmap drawn = offscreen.Read();
            if (frame == 0) {
                first = drawn;
                continue;
            }
            EXPECT_EQ(picture_test::Differing(drawn, first), 0) << c.what << ", frame " << frame;
        }
    }
}

}  // namespace
