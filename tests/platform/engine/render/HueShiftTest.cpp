/*
 * Checks hue turning at three levels: single colours through hue::Shift, the colours inside SVG
 * text through hue::ShiftSvg, and an Image whose material carries the shift property, read back
 * from a rendered frame. The first two need no engine; the picture test builds a camera and
 * canvas, steps once and samples the middle of each image.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/HueShift.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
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
    // Degrees may be negative or a full circle: -120 ends where 240 does. In the pink row the
    // extremes 255 and 143 trade places and the channel between them mirrors, 255 + 143 - 196 =
    // 202, while alpha 128 is untouched.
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
        EXPECT_TRUE(Near(got, c.to, 1)) << c.what;
    }
}

TEST(HueShiftTest, APicturesColoursTurnButItsReferencesStay) {
    // "#fab" would also parse as a three-digit colour, so a reference in xlink:href or url() has
    // to be told from a real one such as "#f00".
    const std::string svg =
        R"svg(<svg><linearGradient id="fab"><stop stop-color="#FF0000"/></linearGradient>)svg"
        R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#f00"/>)svg"
        R"svg(<rect fill="#FFFFFF" stroke='#0000ff'/><path d="M0 0"/></svg>)svg";
    EXPECT_EQ(hue::ShiftSvg(svg, 120),
              R"svg(<svg><linearGradient id="fab"><stop stop-color="#00FF00"/></linearGradient>)svg"
              R"svg(<linearGradient id="b2" xlink:href="#fab"/><rect fill="url(#fab)" stroke="#00FF00"/>)svg"
              R"svg(<rect fill="#FFFFFF" stroke='#FF0000'/><path d="M0 0"/></svg>)svg");
}

class HueShiftPictureTest : public testing_support::EngineTest {};

TEST_F(HueShiftPictureTest, AnImageWhoseMaterialShiftsItsHueDrawsTheTurnedPicture) {
    picture_test::MakeCamera(Color::black());
    GameObject* canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
    canvas->AddComponent<Canvas>();
    SpriteRef red = picture_test::Solid("red", Color::red(), 20, 20);
    struct Case {
        float x;
        float shift;  // none when negative
        Color expected;
    };
    // The images stand at pixels 340, 490, 640 and 940 across, each 100 wide, so every sample hits
    // just one. 3000011520 is a multiple of 360 plus 120, and so matches the plain 120 row.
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
        // The first image never gets the property, which shows that an untouched material leaves
        // the picture red.
        if (c.shift >= 0) image->material().SetFloat(hue::kShiftProperty, c.shift);
    }
    Step();
    Bitmap frame = host().RenderFrame();
    for (const Case& c : cases)
        EXPECT_TRUE(Near(frame.GetPixel(640 + static_cast<int>(c.x), 360), Color32::From(c.expected)))
            << c.shift;
}

}  // namespace
