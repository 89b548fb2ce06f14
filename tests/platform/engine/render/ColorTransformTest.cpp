/*
 * Checks how colours, SVG text and whole pictures are turned in hue, greyed or lit by a moving
 * band. Some tests call the colour functions on plain values, others fill in a UiMaterial and
 * compare the ColorTransform read from it, and the cache tests follow which transformed copy of a
 * sprite is handed out and when it is let go. The fixture tests at the end take the full path,
 * from a material set on an Image or Text to the pixels of a rendered frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/ColorTransform.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;
using picture_test::Near;

namespace {

TEST(HueShiftTest, ColoursTurnRoundTheWheelKeepingGreysAndAlpha) {
    struct Case {
        const char* what;
        Color32 from;
        float degrees;
        Color32 to;
    };
    // A turn keeps the largest and smallest channel values. The pink spans 143 to 255, so half way
    // round each channel becomes 255 + 143 less itself: 143, 255 and 398 - 196 = 202.
    const Case cases[] = {
        {"red a third of the way round is green", {255, 0, 0, 255}, 120, {0, 255, 0, 255}},
        {"and two thirds is blue", {255, 0, 0, 255}, 240, {0, 0, 255, 255}},
        {"backwards works the same", {255, 0, 0, 255}, -120, {0, 0, 255, 255}},
        {"a whole turn is no turn", {255, 143, 196, 255}, 360, {255, 143, 196, 255}},
        {"a soft pink keeps its softness", {255, 143, 196, 128}, 180, {143, 255, 202, 128}},
        {"grey has no hue", {120, 120, 120, 200}, 90, {120, 120, 120, 200}},
    };
    for (const Case& c : cases) {
        const Color32 got = hue::Shift(c.from, c.degrees);
        // One level of slack per channel leaves room for rounding on the way through hue and back.
        EXPECT_TRUE(Near(got, c.to, 1)) << c.what;
    }
}

TEST(HueShiftTest, APicturesColoursTurnButItsReferencesStay) {
    // The id "fab" is picked because its letters are also hex digits: "#fab" in a link or in url()
    // reads like a short colour, and changing it would cut the rect off from its gradient.
    const std::string svg =
        R"svg(<svg><linearGradient id="fab"><stop stop-color="#FF0000"/></linearGradient>)svg"
        R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#f00"/>)svg"
        R"svg(<rect fill="#FFFFFF" stroke='#0000ff'/><path d="M0 0"/></svg>)svg";
    // Short colours come out in six digits, both kinds of quote are kept, and white passes through
    // since it has no hue. Blue turned by 120 lands on red.
    EXPECT_EQ(hue::ShiftSvg(svg, 120),
              R"svg(<svg><linearGradient id="fab"><stop stop-color="#00FF00"/></linearGradient>)svg"
              R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#00FF00"/>)svg"
              R"svg(<rect fill="#FFFFFF" stroke='#FF0000'/><path d="M0 0"/></svg>)svg");
}

TEST(GreyTest, ColoursBecomeTheirBrightnessInGreyKeepingAlpha) {
    struct Case {
        const char* what;
        Color32 from;
        float saturation;
        Color32 to;
    };
    // Brightness weighs the channels about 0.299, 0.587 and 0.114, so the pink gives 76.2 + 83.9 +
    // 22.3, or 183. A saturation between 0 and 1 mixes linearly from that grey to the colour: red
    // at 0.5 has (76 + 255) / 2 = 166 in red and 76 / 2 = 38 elsewhere.
    const Case cases[] = {
        {"red is a dark grey", {255, 0, 0, 255}, 0, {76, 76, 76, 255}},
        {"green is brighter than red", {0, 255, 0, 255}, 0, {150, 150, 150, 255}},
        {"blue is the darkest", {0, 0, 255, 255}, 0, {29, 29, 29, 255}},
        {"white stays white", {255, 255, 255, 255}, 0, {255, 255, 255, 255}},
        {"a grey stays itself", {120, 120, 120, 200}, 0, {120, 120, 120, 200}},
        {"alpha is kept", {255, 143, 196, 90}, 0, {183, 183, 183, 90}},
        {"half the colour left is halfway", {255, 0, 0, 255}, 0.5f, {166, 38, 38, 255}},
        {"all the colour left is the colour", {255, 143, 196, 255}, 1, {255, 143, 196, 255}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(grey::Desaturate(c.from, c.saturation), c.to, 1)) << c.what;
}

TEST(GreyTest, AMaterialsTransformComesFromItsShaderOrItsTurn) {
    struct Case {
        const char* what;
        const char* shader;
        float shift, saturation;  // none when negative
        ColorTransform expected;
    };
    // Values are rounded to steps so that nearby settings share one transform: saturation 0.52
    // becomes 5, a shift of 122 becomes 120. Settings that would change nothing, a full turn or
    // full saturation, must equal the default transform.
    const Case cases[] = {
        {"a plain material draws the picture", "", -1, -1, {}},
        {"desaturate is all grey", "desaturate", -1, -1, ColorTransform::Grey()},
        {"with colour coming back", "desaturate", -1, 0.52f, {ColorTransform::Kind::Grey, 5}},
        {"and all of it back is the picture", "desaturate", -1, 1, {}},
        {"grey wins over a turn", "desaturate", 120, -1, ColorTransform::Grey()},
        {"a turn in steps", "", 122, -1, {ColorTransform::Kind::Turn, 120}},
        {"a whole turn is none", "", 360, -1, {}},
        {"another shader is not grey", "highlight", -1, -1, {}},
    };
    for (const Case& c : cases) {
        UiMaterial material;
        material.shader = c.shader;
        // A negative entry leaves the property unset, which is a different case from setting it to
        // 0: an unset saturation on the desaturate shader means fully grey.
        if (c.shift >= 0) material.SetFloat(hue::kShiftProperty, c.shift);
        if (c.saturation >= 0) material.SetFloat(grey::kSaturationProperty, c.saturation);
        EXPECT_EQ(ColorTransform::Of(material), c.expected) << c.what;
    }
}

TEST(ShineTest, AShinesBandIsInStepsAndNothingBeforeOrAfterItsSweep) {
    struct Case {
        const char* what;
        float location;  // none when negative
        ColorTransform expected;
    };
    // The sweep is counted in fortieths: 0.5 gives 20, and 0.512 gives 20.48, which rounds to the
    // same step. Both ends of the sweep and anything past them give the default transform, so no
    // copy is needed there.
    const Case cases[] = {
        {"not set: the band not in yet", -1, {}},
        {"at the start", 0, {}},
        {"half way", 0.5f, {ColorTransform::Kind::Shine, 20}},
        {"rounded to a step", 0.512f, {ColorTransform::Kind::Shine, 20}},
        {"at the end it has gone by", 1, {}},
        {"past the end", 3, {}},
    };
    for (const Case& c : cases) {
        UiMaterial material;
        material.shader = shine::kShader;
        if (c.location >= 0) material.SetFloat(shine::kLocationProperty, c.location);
        EXPECT_EQ(ColorTransform::Of(material), c.expected) << c.what;
    }
}

// The band lights a picture's pixels toward white where it passes, leaving its alpha (and a clear
// pixel clear); each picture keeps the copy of its latest step only, let go once not drawn.
TEST(ShineTest, TheBandLightsWhereItPassesAndOnlyTheLatestStepIsKept) {
    ColorTransformCache cache;
    Bitmap px(40, 10, Color32{40, 60, 200, 255});
    // The clear pixel sits in the middle column, right where the band is at 0.5, so the band would
    // show on it if alpha were not respected.
    px.SetPixel(20, 5, Color32{0, 0, 0, 0});
    SpriteRef blue = Sprite::FromBitmap("blue", px);
    const Sprite* half = cache.Get(blue, ColorTransform::Shine(0.5f));
    ASSERT_NE(half, blue.get());
    EXPECT_EQ(half->size, blue->size);
    // These are taken by value because the copy that `half` points to is gone once a later step is
    // asked for; `edge` is used again after that.
    const Color32 middle = half->pixels.GetPixel(21, 5), edge = half->pixels.GetPixel(1, 5);
    EXPECT_GT(middle.r, 150);
    EXPECT_GT(middle.b, 200);
    EXPECT_EQ(middle.a, 255);
    EXPECT_EQ(edge, (Color32{40, 60, 200, 255})) << "away from the band the picture is as it was";
    EXPECT_EQ(half->pixels.GetPixel(20, 5).a, 0) << "a clear pixel stays clear";
    EXPECT_EQ(cache.Get(blue, ColorTransform::Shine(0.5f)), half) << "the same copy while the band stays";

    // A weak reference lets the test see the copy go without keeping it alive itself.
    std::weak_ptr<const Sprite> before = cache.ShineCopy(blue.get());
    // Asking for a new step replaces the old copy, so `half` must not be read from here on.
    const Sprite* later = cache.Get(blue, ColorTransform::Shine(0.8f));
    EXPECT_TRUE(before.expired()) << "the earlier step is let go";
    EXPECT_GT(later->pixels.GetPixel(36, 5).r, edge.r);
    // The loop runs kShineKeepFrames + 1 times without a Get, one frame more than an undrawn copy
    // is kept. `later` is no longer valid after it.
    for (int frame = 0; frame <= ColorTransformCache::kShineKeepFrames; ++frame) cache.NextFrame();
    EXPECT_FALSE(cache.ShineCopy(blue.get())) << "not drawn for a second: let go";
}

TEST(GreyTest, APicturesColoursGoGreyButItsReferencesStay) {
    const std::string svg =
        R"svg(<svg><linearGradient id="fab"><stop stop-color="#FF0000"/></linearGradient>)svg"
        R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#0f0"/>)svg"
        R"svg(<rect fill="#FFFFFF" stroke='#0000ff' opacity="0.5"/><path d="M0 0"/></svg>)svg";
    // The same brightness as for single colours, in hex: red is 76 or 4C, green 150 or 96, blue 29
    // or 1D. The opacity is not a colour and stays as written.
    EXPECT_EQ(ColorTransform::Grey().ApplyToSvg(svg),
              R"svg(<svg><linearGradient id="fab"><stop stop-color="#4C4C4C"/></linearGradient>)svg"
              R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#969696"/>)svg"
              R"svg(<rect fill="#FFFFFF" stroke='#1D1D1D' opacity="0.5"/><path d="M0 0"/></svg>)svg");
}

TEST(GreyTest, EachPictureIsGreyedOnceAndKept) {
    ColorTransformCache cache;
    SpriteRef red = picture_test::Solid("red", Color::red(), 4, 4);
    const Sprite* greyed = cache.Get(red, ColorTransform::Grey());
    ASSERT_NE(greyed, red.get());
    EXPECT_TRUE(Near(greyed->pixels.GetPixel(1, 1), Color32{76, 76, 76, 255}));
    // Comparing pointers, not pixels, proves that the picture was not greyed a second time.
    EXPECT_EQ(cache.Get(red, ColorTransform::Grey()), greyed) << "the same copy the next frame";
    EXPECT_EQ(cache.Get(red, {}), red.get()) << "no transform draws the picture itself";
    // Copies are told apart by transform as well as by picture; otherwise a turned red would be
    // drawn with the grey copy.
    EXPECT_NE(cache.Get(red, ColorTransform::Turn(120)), greyed);
}

class MaterialColourPictureTest : public testing_support::EngineTest {};

TEST_F(MaterialColourPictureTest, AnImageWhoseMaterialShiftsItsHueDrawsTheTurnedPicture) {
    picture_test::MakeCamera(Color::black());
    GameObject* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    SpriteRef red = picture_test::Solid("red", Color::red(), 20, 20);
    struct Case {
        float x;
        float shift;  // none when negative
        Color expected;
    };
    // Each x is an offset from the screen's middle, and images 100 wide at least 150 apart never
    // overlap. The huge shift is 8333365 whole turns and 120 degrees over, and a float holds it
    // exactly, so it must come out green like the plain 120.
    const Case cases[] = {{-300, -1, Color::red()},
                          {0, 120, Color::green()},
                          {300, 240, Color::blue()},
                          // A hue far past the wheel, as a song's content may give it: its turn.
                          {-150, 3000011520.0f, Color::green()}};
    for (const Case& c : cases) {
        auto* rt = RectTransform::Create("Image", canvas);
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({c.x, 0});
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetSprite(red);
        if (c.shift >= 0) image->material().SetFloat(hue::kShiftProperty, c.shift);
    }
    Step();
    Bitmap frame = host().RenderFrame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near(frame.GetPixel(640 + static_cast<int>(c.x), 360), Color32::From(c.expected)))
            << c.shift;
}

TEST_F(MaterialColourPictureTest, GreyedImagesAndTextsDrawInGreys) {
    picture_test::MakeCamera(Color::black());
    GameObject* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    SpriteRef red = picture_test::Solid("red", Color::red(), 20, 20);
    struct Case {
        float x;
        bool grey;
        Color tint;
        Color32 expected;
    };
    // Picture and tint are greyed separately and then multiplied: the tint's brightness is 0.299 *
    // 0.5 + 0.587 + 0.114 = 0.85, and 76 * 0.85 is 65. Greying the tinted red instead would give
    // 38.
    const Case cases[] = {
        {-300, false, Color::white(), {255, 0, 0, 255}},
        {0, true, Color::white(), {76, 76, 76, 255}},
        {300, true, Color(0.5f, 1, 1, 1), {65, 65, 65, 255}},  // the tint goes grey with it
    };
    for (const Case& c : cases) {
        auto* rt = RectTransform::Create("Image", canvas);
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({c.x, 0});
        auto* image = rt->gameObject()->AddComponent<Image>();
        image->SetSprite(red);
        image->SetTint(c.tint);
        if (c.grey) image->material().shader = grey::kShader;
    }
    auto* label = RectTransform::Create("Label", canvas);
    label->SetSizeDelta({600, 120});
    label->SetAnchoredPosition({0, 200});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("WWWW");
    text->SetFontSize(100);
    // Pure green ink makes a missed greying plain to see, as its red and blue would stay at 0.
    text->SetColor(Color(0, 1, 0, 1));
    text->material().shader = grey::kShader;
    Step();
    Bitmap frame = host().RenderFrame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near(frame.GetPixel(640 + static_cast<int>(c.x), 360), c.expected)) << c.x;
    int inked = 0;
    // The label's rectangle on screen: 600 wide about x 640 and 120 high about y 360 + 200, with y
    // going up.
    for (int y = 500; y < 620; ++y)
        for (int x = 340; x < 940; ++x) {
            const Color32 p = frame.GetPixel(x, y);
            // Black is the camera's background, so only pixels that the text touched are judged,
            // its soft edges included.
            if (p.r + p.g + p.b == 0) continue;
            ++inked;
            EXPECT_TRUE(Near(p, Color32{p.r, p.r, p.r, 255}, 1))
                << "a greyed text's ink is grey at " << x << "," << y;
            // Stops at the first bad pixel rather than printing thousands. An earlier failed image
            // check also ends the scan here.
            if (HasFailure()) return;
        }
    // Without this count a label that drew nothing would pass the loop above.
    EXPECT_GT(inked, 500) << "the text was drawn";
}

}  // namespace
