#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/render/SpriteLibrary.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Assets.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;
using picture_test::Near;

namespace {

class SpriteLibraryTest : public testing_support::EngineTest {
protected:
    SpriteLibraryTest() { Assets::SetFolder(dir.path()); }
    ~SpriteLibraryTest() override { Assets::ClearFolder(); }

    void WriteSettings(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    }

    testing_support::TempDir dir;
};

TEST_F(SpriteLibraryTest, ReadsAPictureOnceAndDrawsIt) {
    std::filesystem::create_directories(dir / "hub");
    Bitmap png(40, 20, Color32{10, 200, 30, 255});
    ASSERT_TRUE(png.WritePng(dir / "hub" / "Bench.png"));
    SpriteRef first = Sprite::Load("hub/Bench");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->missing());
    EXPECT_EQ(first->size, Vec2(40, 20));
    EXPECT_EQ(first->pixels.GetPixel(3, 3), (Color32{10, 200, 30, 255}));
    EXPECT_EQ(Sprite::Load("hub/Bench").get(), first.get());

    picture_test::MakeCamera();
    GameObject::Create("Bench")->AddComponent<SpriteRenderer>("hub/Bench");
    Step();
    EXPECT_TRUE(Near(host().RenderFrame().GetPixel(640, 360), Color32{10, 200, 30, 255}));
}

TEST_F(SpriteLibraryTest, SettingsBesideThePictureGiveScalePivotAndBorder) {
    ASSERT_TRUE(Bitmap(64, 32, Color32{255, 255, 255, 255}).WritePng(dir / "Panel.png"));
    WriteSettings("Panel", R"({"pixelsPerUnit": 32, "pivot": [0, 1], "border": [4, 5, 6, 7]})");
    ASSERT_TRUE(Bitmap(8, 8, Color32{255, 255, 255, 255}).WritePng(dir / "Broken.png"));
    WriteSettings("Broken", "{ not json");

    SpriteRef panel = Sprite::Load("Panel");
    EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 32);
    EXPECT_EQ(panel->pivot, Vec2(0, 1));
    EXPECT_EQ((std::array{panel->borderLeft, panel->borderBottom, panel->borderRight, panel->borderTop}),
              (std::array{4.0f, 5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(panel->worldSize(), Vec2(2, 1));

    SpriteRef broken = Sprite::Load("Broken");
    EXPECT_FALSE(broken->missing());
    EXPECT_FLOAT_EQ(broken->pixelsPerUnit, 100);
    EXPECT_TRUE(log.Contains("Broken.json", LogLevel::Warning));
}

TEST_F(SpriteLibraryTest, AMissingPictureDrawsALabelledPlaceholderAndLogsOnce) {
    picture_test::MakeCamera(Color::black());
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>("hub/NoSuchHouse");
    a->transform().localScale = {3, 3, 1};
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>("hub/NoSuchHouse");
    b->transform().localPosition = {5, 0, 0};
    ASSERT_TRUE(a->sprite && a->sprite->missing());
    StepFrames(2);
    Bitmap frame = host().RenderFrame();
    host().RenderFrame();

    // A 3-unit placeholder is 216 px square about the middle; away from the label it is flat.
    Color expected = Sprite::PlaceholderColor("hub/NoSuchHouse");
    EXPECT_TRUE(Near(frame.GetPixel(640, 360 - 70), expected));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 90, 360 + 70), expected));
    // Rounded: the very corner shows the background.
    EXPECT_TRUE(Near(frame.GetPixel(640 - 107, 360 + 107), Color::black()));
    // The label: some pixels across the middle are darker than the fill.
    int dark = 0;
    for (int x = 560; x < 720; ++x)
        if (frame.GetPixel(x, 360).r + 40 < Color32::From(expected).r) ++dark;
    EXPECT_GT(dark, 5);

    int lines = 0;
    for (auto& line : log.Lines(LogLevel::Warning))
        if (line.text.find("hub/NoSuchHouse") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST_F(SpriteLibraryTest, APictureMadeInCodeIsFoundByName) {
    auto& library = host().engine().Module<SpriteLibrary>();
    library.Add(Sprite::FromBitmap("generated/Glow", Bitmap(4, 4, Color32{1, 2, 3, 4})));
    SpriteRef found = Sprite::Load("generated/Glow");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->missing());
    EXPECT_FALSE(log.Contains("generated/Glow"));
}

TEST_F(SpriteLibraryTest, PlaceholdersOfOtherNamesHaveOtherColours) {
    EXPECT_NE(Sprite::PlaceholderColor("hub/Tower"), Sprite::PlaceholderColor("hub/Well"));
    EXPECT_EQ(Sprite::PlaceholderColor("hub/Tower"), Sprite::PlaceholderColor("hub/Tower"));
}

}  // namespace
