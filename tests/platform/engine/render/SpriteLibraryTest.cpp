/*
 * Checks how a sprite name becomes a picture: read from a PNG or SVG in the assets folder, taken
 * from sprites added in code, or replaced by a coloured placeholder. Tests that need files write
 * them to a temporary folder before the name is asked for through Sprite::Load or a
 * SpriteRenderer. The drawing tests then step the engine, render a frame and sample pixels around
 * its middle, (640, 360). The fixture's log shows which fallbacks warned and how often.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/render/SpriteLibrary.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Assets.h"
#include "support/EngineTest.h"
#include "support/TempDir.h"

using namespace engine;
using picture_test::Near;

namespace {

// The assets folder is set through static calls, so the fixture clears it again after each test.
// `dir` is a member, made before the constructor body runs and removed only after the destructor
// body, so Assets is not left pointing at a deleted folder.
class SpriteLibraryTest : public testing_support::EngineTest {
protected:
    SpriteLibraryTest() { Assets::SetFolder(dir.path()); }
    ~SpriteLibraryTest() override { Assets::ClearFolder(); }

    // Makes no folders, so `name` must sit in one that exists already. The stream is a temporary,
    // closed at the end of the statement, so the text is written out before a following Load reads
    // it.
    void WriteSettings(const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    }
    void WriteFile(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((dir / file).parent_path());
        std::ofstream(dir / file, std::ios::binary) << text;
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
    // At 100 pixels per unit the picture is 0.4 by 0.2 units, about 29 by 14 screen pixels at 72 a
    // unit, so the middle pixel lies well inside it.
    EXPECT_TRUE(Near(host().RenderFrame().GetPixel(640, 360), Color32{10, 200, 30, 255}));
}

TEST_F(SpriteLibraryTest, SettingsBesideThePictureGiveScalePivotAndBorder) {
    ASSERT_TRUE(Bitmap(64, 32, Color32{255, 255, 255, 255}).WritePng(dir / "Panel.png"));
    // The four border numbers differ so that a swapped side would show; their order is left,
    // bottom, right, top.
    WriteSettings("Panel", R"({"pixelsPerUnit": 32, "pivot": [0, 1], "border": [4, 5, 6, 7]})");
    ASSERT_TRUE(Bitmap(8, 8, Color32{255, 255, 255, 255}).WritePng(dir / "Broken.png"));
    WriteSettings("Broken", "{ not json");

    SpriteRef panel = Sprite::Load("Panel");
    EXPECT_FLOAT_EQ(panel->pixelsPerUnit, 32);
    EXPECT_EQ(panel->pivot, Vec2(0, 1));
    EXPECT_EQ((std::array{panel->borderLeft, panel->borderBottom, panel->borderRight, panel->borderTop}),
              (std::array{4.0f, 5.0f, 6.0f, 7.0f}));
    EXPECT_EQ(panel->worldSize(), Vec2(2, 1));

    // Unreadable settings cost only the settings: the picture itself still loads, with 100 pixels
    // per unit.
    SpriteRef broken = Sprite::Load("Broken");
    EXPECT_FALSE(broken->missing());
    EXPECT_FLOAT_EQ(broken->pixelsPerUnit, 100);
    EXPECT_TRUE(log.Contains("Broken.json", LogLevel::Warning));
}

TEST_F(SpriteLibraryTest, AMissingPictureDrawsALabelledPlaceholderAndLogsOnce) {
    picture_test::MakeCamera(Color::black());
    auto* a = GameObject::Create("A")->AddComponent<SpriteRenderer>("hub/NoSuchHouse");
    a->transform().localScale = {3, 3, 1};
    // A second renderer asks for the same absent name, so the count at the end covers repeated
    // lookups too. It stands 5 units, 360 pixels, to the right, clear of the pixels sampled around
    // the first.
    auto* b = GameObject::Create("B")->AddComponent<SpriteRenderer>("hub/NoSuchHouse");
    b->transform().localPosition = {5, 0, 0};
    ASSERT_TRUE(a->sprite && a->sprite->missing());
    StepFrames(2);
    Bitmap frame = host().RenderFrame();
    // This picture is thrown away; rendering again gives a warning repeated per frame the chance
    // to reach the log.
    host().RenderFrame();

    // A 3-unit placeholder is 216 px square about the middle; away from the label it is flat.
    Color expected = Sprite::PlaceholderColor("hub/NoSuchHouse");
    EXPECT_TRUE(Near(frame.GetPixel(640, 360 - 70), expected));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 90, 360 + 70), expected));
    // Rounded: the very corner shows the background.
    EXPECT_TRUE(Near(frame.GetPixel(640 - 107, 360 + 107), Color::black()));
    // The label: some pixels across the middle are darker than the fill.
    int dark = 0;
    // Walks 160 pixels of the middle row, all inside the 216-pixel square. A pixel must lose more
    // than 40 levels of red to count, so slight differences in the fill are not taken for the
    // label.
    for (int x = 560; x < 720; ++x)
        if (frame.GetPixel(x, 360).r + 40 < Color32::From(expected).r) ++dark;
    EXPECT_GT(dark, 5);

    int lines = 0;
    for (auto& line : log.Lines(LogLevel::Warning))
        if (line.text.find("hub/NoSuchHouse") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

// A flat square of one colour, `size` picture pixels a side.
std::string SquareSvg(const std::string& colour, int size = 100) {
    std::string n = std::to_string(size);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n +
           "\" viewBox=\"0 0 " + n + " " + n + "\"><rect width=\"" + n + "\" height=\"" + n + "\" fill=\"" +
           colour + "\"/></svg>";
}

TEST_F(SpriteLibraryTest, PicturesAreReadFromPngOrSvgAndBrokenOnesDrawAsPlaceholders) {
    const Color32 green{10, 200, 30, 255}, red{255, 0, 0, 255};
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> svgFiles;  // file, text
        const char* pngFile;                                        // written in green, or null
        const char* name;                                           // what the code asks for
        bool drawn;                                                 // else a placeholder
        Color32 middle;                                             // when drawn
        const char* logged;                                         // a warning fragment, or null
    };
    const std::vector<Case> cases = {
        {"an svg alone", {{"ui/Red.svg", SquareSvg("#ff0000")}}, nullptr, "ui/Red", true, red, nullptr},
        {"a catalogue's .png name finds the svg",
         {{"icons/Toy.svg", SquareSvg("#ff0000")}},
         nullptr,
         "icons/Toy.png",
         true,
         red,
         nullptr},
        {"the png wins over an svg of the same name",
         {{"ui/Both.svg", SquareSvg("#ff0000")}},
         "ui/Both.png",
         "ui/Both",
         true,
         green,
         nullptr},
        {"an svg of the size given only by its view box",
         {{"ui/Box.svg",
           "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
           "<circle cx=\"50\" cy=\"50\" r=\"50\" fill=\"red\"/></svg>"}},
         nullptr,
         "ui/Box",
         true,
         red,
         nullptr},
        {"text that is not svg",
         {{"ui/Garbage.svg", "this is not a picture <<<"}},
         nullptr,
         "ui/Garbage",
         false,
         {},
         "ui/Garbage\" cannot be drawn"},
        {"an svg root without a size",
         {{"ui/Sizeless.svg", "<svg><rect width=\"5\" height=\"5\"/></svg>"}},
         nullptr,
         "ui/Sizeless",
         false,
         {},
         "no width and height"},
        {"an empty file",
         {{"ui/Empty.svg", ""}},
         nullptr,
         "ui/Empty",
         false,
         {},
         "ui/Empty\" cannot be drawn"},
        {"nothing at all", {}, nullptr, "ui/Nowhere", false, {}, "ui/Nowhere.svg); drawing a placeholder"},
    };
    picture_test::MakeCamera(Color::black());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts its warnings from zero; otherwise the line logged for one broken
        // picture would spoil the counts of the cases after it.
        log.Clear();
        for (const auto& [file, text] : c.svgFiles) WriteFile(file, text);
        // The PNG is 100 by 100 like the SVG squares, so the size cannot tell which file was read;
        // the green can.
        if (c.pngFile) {
            std::filesystem::create_directories((dir / c.pngFile).parent_path());
            ASSERT_TRUE(Bitmap(100, 100, green).WritePng(dir / c.pngFile));
        }
        auto* shown = GameObject::Create(c.what)->AddComponent<SpriteRenderer>(c.name);
        // A name that cannot be drawn still yields a sprite, the placeholder, so null is a failure
        // in every case.
        ASSERT_TRUE(shown->sprite);
        EXPECT_EQ(shown->sprite->missing(), !c.drawn);
        StepFrames(2);
        Bitmap frame = host().RenderFrame();
        if (c.drawn) {
            EXPECT_EQ(shown->sprite->size, Vec2(100, 100));
            EXPECT_TRUE(Near(frame.GetPixel(640, 360), c.middle));
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            // An unscaled placeholder is one unit, 72 pixels, so its lower edge is 36 below the
            // middle; 28 below is inside it but away from the label.
            EXPECT_TRUE(Near(frame.GetPixel(640, 360 - 28), Sprite::PlaceholderColor(c.name)));
            EXPECT_TRUE(log.Contains(c.logged, LogLevel::Warning));
            EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        }
        // All cases are drawn at the middle of the same camera, so this object has to go. The next
        // case's two steps carry out the removal before it renders.
        Destroy(shown->gameObject());
    }
}

TEST_F(SpriteLibraryTest, AnSvgIsDrawnAtTheSizeItIsShownWithTheSettingsBesideIt) {
    // Red on the left half, blue on the right: drawn from a 10-pixel bitmap and stretched, the edge
    // would blur over many screen pixels.
    WriteFile("Split.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
              "<rect width=\"5\" height=\"10\" fill=\"#ff0000\"/><rect x=\"5\" width=\"5\" height=\"10\" "
              "fill=\"#0000ff\"/></svg>");
    WriteSettings("Split", R"({"pixelsPerUnit": 10, "pivot": [0.5, 0], "border": [2, 3, 2, 3]})");
    SpriteRef split = Sprite::Load("Split");
    ASSERT_TRUE(split && split->vector);
    EXPECT_EQ(split->pivot, Vec2(0.5f, 0));
    EXPECT_EQ((std::array{split->borderLeft, split->borderBottom, split->borderRight, split->borderTop}),
              (std::array{2.0f, 3.0f, 2.0f, 3.0f}));

    picture_test::MakeCamera(Color::black());
    auto* shown = GameObject::Create("Split")->AddComponent<SpriteRenderer>("Split");
    shown->transform().localScale = {5, 5, 1};  // 5 units: 360 screen pixels, from x 460 to 820
    Step();
    Bitmap frame = host().RenderFrame();
    // The colours meet at x 640 and the samples lie 10 pixels to either side. Stretched from a
    // 10-pixel bitmap, one picture pixel would cover 36 screen pixels, so a smoothed edge would
    // reach both samples. The pivot at the bottom puts the picture above y 360, which is why row
    // 500 is in it.
    EXPECT_TRUE(Near(frame.GetPixel(630, 500), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.GetPixel(650, 500), Color32{0, 0, 255, 255}));

    // Shown twice as large later, it is drawn again at that size and stays sharp.
    shown->transform().localScale = {10, 10, 1};  // 720 pixels, the whole height
    Step();
    frame = host().RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(630, 600), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(Near(frame.GetPixel(650, 600), Color32{0, 0, 255, 255}));
}

TEST_F(SpriteLibraryTest, APictureMadeInCodeIsFoundByName) {
    auto& library = host().engine().Module<SpriteLibrary>();
    // The folder holds no such file, so only this sprite, found under the name given to
    // FromBitmap, can answer the Load.
    library.Add(Sprite::FromBitmap("generated/Glow", Bitmap(4, 4, Color32{1, 2, 3, 4})));
    SpriteRef found = Sprite::Load("generated/Glow");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->missing());
    EXPECT_FALSE(log.Contains("generated/Glow"));
}

TEST_F(SpriteLibraryTest, PlaceholdersOfOtherNamesHaveOtherColours) {
    // The same name must give the same colour again, because the tests above work out their
    // expected pixels by calling PlaceholderColor themselves.
    EXPECT_NE(Sprite::PlaceholderColor("hub/Tower"), Sprite::PlaceholderColor("hub/Well"));
    EXPECT_EQ(Sprite::PlaceholderColor("hub/Tower"), Sprite::PlaceholderColor("hub/Tower"));
}

}  // namespace
