#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/CanvasRenderer.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;
using picture_test::Near;

namespace {

// The screen is 1280x720 and an overlay canvas's units are screen pixels: a rect at `pos` from
// the canvas's middle is centred on screen point (640 + pos.x, 360 + pos.y).
class CanvasRendererTest : public testing_support::EngineTest {
protected:
    CanvasRendererTest() {
        canvas = RectTransform::Create("Canvas", nullptr)->gameObject();
        canvas->AddComponent<Canvas>();
    }

    static RectTransform* Rect(const char* name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    engine::Image* MakeImage(const char* name, GameObject* parent, Vec2 pos, Vec2 size, Color color) {
        auto* image = Rect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
        image->SetColor(color);
        return image;
    }
    // A square picture, a third of it on each side a rim of one colour round a middle of another,
    // sliced at the rim.
    static SpriteRef Framed(int size = 30, Color32 rim = Color32::From(Color::red()),
                            Color32 middle = Color32::From(Color::green())) {
        const int border = size / 3;
        Bitmap px(size, size, rim);
        for (int y = border; y < size - border; ++y)
            for (int x = border; x < size - border; ++x) px.SetPixel(x, y, middle);
        auto framed = std::make_shared<Sprite>();
        framed->name = "framed" + std::to_string(size);
        framed->size = {static_cast<float>(size), static_cast<float>(size)};
        framed->pixels = px;
        framed->borderLeft = framed->borderBottom = framed->borderRight = framed->borderTop =
            static_cast<float>(border);
        return framed;
    }
    Bitmap Frame() {
        Step();
        return host().RenderFrame();
    }

    static constexpr Color kBack = RenderModule::kNoCameraColor;
    GameObject* canvas;
};

TEST_F(CanvasRendererTest, DrawsImagesInTheirRectsOverTheWorld) {
    picture_test::MakeCamera(Color::black());
    MakeImage("Red", canvas, {-300, 0}, {200, 100}, Color::red());
    MakeImage("Blue", canvas, {-250, 0}, {100, 50}, Color::blue());  // later in the hierarchy: on top
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(340 - 90, 360), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(390, 360), Color::blue()));
    EXPECT_TRUE(Near(frame.GetPixel(340 - 110, 360), Color::black()));
    EXPECT_TRUE(Near(frame.GetPixel(340, 360 + 55), Color::black()));
}

TEST_F(CanvasRendererTest, AMaskClipsItsChildren) {
    auto* mask = Rect("Mask", canvas, {0, 0}, {100, 100});
    mask->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Wide", mask->gameObject(), {0, 0}, {300, 40}, Color::green());
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(640 + 45, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 45, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 + 55, 360), kBack));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 100, 360), kBack));
}

TEST_F(CanvasRendererTest, ACanvasGroupFadesEverythingUnderIt) {
    auto* group = Rect("Group", canvas, {300, 0}, {200, 200});
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("Card", group->gameObject(), {0, 0}, {100, 100}, Color::white());
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(940, 360), Color::Lerp(kBack, Color::white(), 0.5f)));
}

// Large see-through fills (a fade, a tint) blend with what is under them, in each colour they take.
TEST_F(CanvasRendererTest, ALargeSeeThroughFillBlendsLikeASmallOne) {
    MakeImage("Under", canvas, {0, 0}, {1280, 720}, Color::white());
    auto* cover = MakeImage("Cover", canvas, {0, 0}, {1280, 720}, Color::black());
    const Color fills[] = {Color(0, 0, 0, 0.25f), Color(0, 0, 0, 0.75f), Color(0.2f, 0.4f, 0.9f, 0.5f)};
    // The screen, and a fill reaching far past every edge of it (a tint over a scrolled map).
    const std::pair<Vec2, Vec2> places[] = {{{0, 0}, {1280, 720}}, {{-400, 300}, {3000, 2000}}};
    for (const auto& [position, size] : places)
        for (Color fill : fills) {
            cover->GetComponent<RectTransform>()->SetAnchoredPosition(position);
            cover->GetComponent<RectTransform>()->SetSizeDelta(size);
            cover->SetColor(fill);
            Bitmap frame = Frame();
            const Color expected = Color::Lerp(Color::white(), Color(fill.r, fill.g, fill.b, 1), fill.a);
            for (auto [x, y] : {std::pair{5, 5}, {640, 360}, {1275, 715}, {100, 600}})
                EXPECT_TRUE(Near(frame.GetPixel(x, y), expected))
                    << fill.a << " over " << size.x << " x " << size.y << " at " << x << ", " << y;
        }
}

// A picture turned a quarter lies on its side: its left and right halves end up below and above
// each other (which way round follows the turn), not side by side.
TEST_F(CanvasRendererTest, APictureTurnedAQuarterLiesOnItsSide) {
    Bitmap px(40, 20, Color32::From(Color::red()));
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) px.SetPixel(x, y, Color32::From(Color::blue()));
    auto halves = std::make_shared<Sprite>();
    halves->name = "halves";
    halves->size = {40, 20};
    halves->pixels = px;
    auto* image = MakeImage("Halves", canvas, {0, 0}, {200, 100}, Color::white());
    image->SetSprite(halves);
    Color32 ends[2][2];
    const float turns[] = {90, -90};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(turns[t]);
        image->gameObject()->transform.localEulerZ = turns[t];
        Bitmap frame = Frame();
        ends[t][0] = frame.GetPixel(640, 360 - 60);
        ends[t][1] = frame.GetPixel(640, 360 + 60);
        EXPECT_FALSE(Near(ends[t][0], ends[t][1]));
        for (const Color32& end : ends[t]) EXPECT_TRUE(Near(end, Color::red()) || Near(end, Color::blue()));
        // Across the turned picture one colour; past its sides, nothing.
        EXPECT_TRUE(Near(frame.GetPixel(640 - 30, 360 - 60), ends[t][0]));
        EXPECT_TRUE(Near(frame.GetPixel(640 + 30, 360 - 60), ends[t][0]));
        EXPECT_TRUE(Near(frame.GetPixel(640 + 70, 360), kBack));
        EXPECT_TRUE(Near(frame.GetPixel(640, 360 + 90), ends[t][1]));
    }
    EXPECT_TRUE(Near(ends[0][0], ends[1][1]));
}

// A large see-through fill under a mask (a tinted scroll view) blends only inside the mask, and
// everything drawn before it is under it.
TEST_F(CanvasRendererTest, ALargeSeeThroughFillStaysInsideItsMask) {
    MakeImage("Under", canvas, {0, 0}, {1280, 720}, Color::white());
    MakeImage("Card", canvas, {-200, 0}, {100, 100}, Color::green());
    auto* mask = Rect("Mask", canvas, {-100, 0}, {700, 400});
    mask->gameObject()->AddComponent<RectMask2D>();
    const Color fill(0.2f, 0.4f, 0.9f, 0.5f);
    MakeImage("Tint", mask->gameObject(), {0, 0}, {1280, 720}, fill);
    Bitmap frame = Frame();
    const Color opaqueFill(fill.r, fill.g, fill.b, 1);
    EXPECT_TRUE(Near(frame.GetPixel(640 - 100, 360), Color::Lerp(Color::white(), opaqueFill, 0.5f)));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 200, 360), Color::Lerp(Color::green(), opaqueFill, 0.5f)));
    EXPECT_TRUE(
        Near(frame.GetPixel(640 - 100 - 345, 360 + 195), Color::Lerp(Color::white(), opaqueFill, 0.5f)));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 100 - 355, 360), Color::white()));
    EXPECT_TRUE(Near(frame.GetPixel(640, 360 + 205), Color::white()));
    EXPECT_TRUE(Near(frame.GetPixel(1200, 100), Color::white()));
}

// What a screen-filling opaque backdrop hides is not drawn at all: not the world, not the UI
// below it. Anything less (see-through, a pixel short, a picture with a clear pixel) hides nothing.
TEST_F(CanvasRendererTest, AnOpaqueScreenFillingBackdropHidesWhatIsBelowIt) {
    picture_test::MakeCamera(Color::FromBytes(0, 0, 80));
    auto* world = GameObject::Create("World");
    world->AddComponent<SpriteRenderer>()->sprite = picture_test::Solid("red", Color::red());
    MakeImage("Below", canvas, {-300, 0}, {100, 100}, Color::green());
    auto* backdrop = MakeImage("Backdrop", canvas, {0, 0}, {1280, 720}, Color::blue());
    Bitmap solid(64, 36, Color32{0, 0, 255, 255});
    Bitmap holed = solid;
    holed.SetPixel(10, 10, Color32{0, 0, 0, 0});
    const struct {
        const char* what;
        SpriteRef picture;
        Color color;
        Vec2 size;
        bool hides;
    } cases[] = {
        {"a plain opaque fill", nullptr, Color::blue(), {1280, 720}, true},
        {"larger than the screen", nullptr, Color::blue(), {1400, 800}, true},
        {"a solid picture", Sprite::FromBitmap("solid", solid), Color::white(), {1280, 720}, true},
        {"see-through", nullptr, Color(0, 0, 1, 0.9f), {1280, 720}, false},
        {"a pixel short", nullptr, Color::blue(), {1280, 719}, false},
        {"a picture with a clear pixel",
         Sprite::FromBitmap("holed", holed),
         Color::white(),
         {1280, 720},
         false},
    };
    auto& renderer = host().engine().Module<RenderModule>();
    for (const auto& c : cases) {
        backdrop->SetSprite(c.picture);
        backdrop->SetColor(c.color);
        backdrop->GetComponent<RectTransform>()->SetSizeDelta(c.size);
        Frame();  // the picture's texture is made in its first frame
        Bitmap frame = Frame();
        EXPECT_EQ(renderer.lastFrame().renderers, c.hides ? 0 : 1) << c.what;
        if (c.hides) EXPECT_TRUE(Near(frame.GetPixel(640, 360), Color::blue())) << c.what;
    }
}

// A camera that clears the whole screen in an opaque colour hides what the cameras before it drew.
TEST_F(CanvasRendererTest, ACameraClearingTheWholeScreenHidesTheCamerasBeforeIt) {
    auto* below = picture_test::MakeCamera(Color::FromBytes(0, 0, 80));
    below->depth = 0;
    auto* above = picture_test::MakeCamera(Color::FromBytes(0, 80, 0));
    above->gameObject()->tag = "Untagged";
    above->depth = 1;
    GameObject::Create("World")->AddComponent<SpriteRenderer>()->sprite =
        picture_test::Solid("red", Color::red());
    auto& renderer = host().engine().Module<RenderModule>();
    Frame();
    EXPECT_EQ(renderer.lastFrame().renderers, 1);
    above->backgroundColor = Color::FromBytes(0, 80, 0).WithAlpha(0.5f);
    Frame();
    EXPECT_EQ(renderer.lastFrame().renderers, 2);
}

// A sliced picture turned a quarter keeps its frame round its middle, each slice in its place.
TEST_F(CanvasRendererTest, ASlicedPictureTurnedAQuarterKeepsItsSlicesInPlace) {
    auto* sliced = MakeImage("Sliced", canvas, {0, 0}, {300, 120}, Color::white());
    sliced->SetSprite(Framed());
    sliced->SetType(engine::Image::Type::Sliced);
    for (float turn : {90.0f, -90.0f}) {
        SCOPED_TRACE(turn);
        sliced->gameObject()->transform.localEulerZ = turn;
        Bitmap frame = Frame();
        EXPECT_TRUE(Near(frame.GetPixel(640, 360), Color::green()));
        EXPECT_TRUE(Near(frame.GetPixel(640, 360 + 120), Color::green()));
        EXPECT_TRUE(Near(frame.GetPixel(640, 360 + 145), Color::red()));
        EXPECT_TRUE(Near(frame.GetPixel(640, 360 - 145), Color::red()));
        EXPECT_TRUE(Near(frame.GetPixel(640 + 55, 360), Color::red()));
        EXPECT_TRUE(Near(frame.GetPixel(640 - 55, 360), Color::red()));
        EXPECT_TRUE(Near(frame.GetPixel(640 + 70, 360), kBack));
    }
}

TEST_F(CanvasRendererTest, SlicedAndFilledImagesShapeTheirPicture) {
    SpriteRef framed = Framed();

    auto* sliced = MakeImage("Sliced", canvas, {-300, 0}, {300, 120}, Color::white());
    sliced->SetSprite(framed);
    sliced->SetType(engine::Image::Type::Sliced);
    auto* bar = MakeImage("Bar", canvas, {300, 0}, {200, 40}, Color::blue());
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    Bitmap frame = Frame();
    // The frame stays 10 px wide however long the image; the middle stretches.
    EXPECT_TRUE(Near(frame.GetPixel(340 - 145, 360), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(340 - 130, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(340 + 130, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(340, 360 + 55), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(940 - 60, 360), Color::blue()));
    EXPECT_TRUE(Near(frame.GetPixel(940 + 60, 360), kBack));
}

// The pieces of a sliced image meet however its edges fall between pixels: no pixel inside it
// shows what is behind.
TEST_F(CanvasRendererTest, ASlicedImageHasNoGapsBetweenItsPieces) {
    SpriteRef framed = Framed();
    auto* sliced = MakeImage("Sliced", canvas, {}, {}, Color::white());
    sliced->SetSprite(framed);
    sliced->SetType(engine::Image::Type::Sliced);

    const struct {
        Vec2 position, size;
    } placements[] = {
        {{0.4f, 0.6f}, {301.3f, 121.7f}},
        {{-200.25f, 100.75f}, {77.5f, 45.5f}},
        {{150.9f, -80.1f}, {33.3f, 200.2f}},
    };
    for (const auto& [position, size] : placements) {
        auto* rt = sliced->GetComponent<RectTransform>();
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        Bitmap frame = Frame();
        const int left = static_cast<int>(std::ceil(640 + position.x - size.x / 2)) + 1;
        const int right = static_cast<int>(std::floor(640 + position.x + size.x / 2)) - 1;
        const int bottom = static_cast<int>(std::ceil(360 + position.y - size.y / 2)) + 1;
        const int top = static_cast<int>(std::floor(360 + position.y + size.y / 2)) - 1;
        int behind = 0;
        for (int y = bottom; y <= top; ++y)
            for (int x = left; x <= right; ++x)
                if (Near(frame.GetPixel(x, y), kBack)) ++behind;
        EXPECT_EQ(behind, 0) << "at " << position.x << ", " << position.y << " size " << size.x << " x "
                             << size.y;
    }
}

// A sliced image is put together once into a copy of its size and drawn from it after: the
// frames after look as the first did, tinted, faded or not.
TEST_F(CanvasRendererTest, ASlicedImageDrawsFromItsCopyAsItDidPieceByPiece) {
    // 90x90: a see-through rim 30 px wide round a solid middle, sliced at the rim.
    SpriteRef framed = Framed(90, Color32{200, 60, 60, 120}, Color32{40, 200, 90, 255});
    MakeImage("Under", canvas, {0, 0}, {1280, 720}, Color::FromBytes(30, 30, 120));
    auto* sliced = MakeImage("Sliced", canvas, {40.4f, -20.6f}, {700.3f, 420.7f}, Color::white());
    sliced->SetSprite(framed);
    sliced->SetType(engine::Image::Type::Sliced);
    for (Color color : {Color::white(), Color(0.8f, 0.9f, 0.6f), Color(1, 1, 1, 0.5f)}) {
        sliced->SetColor(color);
        const Bitmap first = Frame();
        Bitmap later;
        for (int frame = 0; frame < 3; ++frame) later = Frame();
        EXPECT_EQ(picture_test::Differing(later, first, 2), 0)
            << color.r << ", " << color.g << ", " << color.b << ", " << color.a;
        const Color middle = Color::FromBytes(40, 200, 90);
        const Color tinted(middle.r * color.r, middle.g * color.g, middle.b * color.b);
        EXPECT_TRUE(
            Near(later.GetPixel(680, 340), Color::Lerp(Color::FromBytes(30, 30, 120), tinted, color.a)))
            << "the middle";
    }
}

TEST_F(CanvasRendererTest, AnImageWithAMissingPictureDrawsItsPlaceholder) {
    MakeImage("Icon", canvas, {0, 0}, {200, 200}, Color::white())->SetSprite(Sprite::Load("ui/NoSuchIcon"));
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(640, 360 - 70), Sprite::PlaceholderColor("ui/NoSuchIcon")));
}

// A placeholder box has rounded corners at every size it is drawn, also after another size.
TEST_F(CanvasRendererTest, PlaceholderBoxesAreRoundedAtEachSize) {
    auto* box = MakeImage("Box", canvas, {0, 0}, {200, 200}, Color::white());
    box->SetSprite(Sprite::Load("ui/NoSuchCard"));
    const Color fill = Sprite::PlaceholderColor("ui/NoSuchCard");
    const Vec2 sizes[] = {{200, 200}, {300, 60}, {200, 200}, {42, 18}};
    for (Vec2 size : sizes) {
        box->GetComponent<RectTransform>()->SetSizeDelta(size);
        Bitmap frame = Frame();
        const int left = 640 - static_cast<int>(size.x / 2), right = 640 + static_cast<int>(size.x / 2) - 1;
        const int bottom = 360 - static_cast<int>(size.y / 2), top = 360 + static_cast<int>(size.y / 2) - 1;
        for (auto [x, y] : {std::pair{left, bottom}, {left, top}, {right, top}, {right, bottom}})
            EXPECT_TRUE(Near(frame.GetPixel(x, y), kBack))
                << size.x << " x " << size.y << " corner " << x << ", " << y;
        EXPECT_TRUE(Near(frame.GetPixel(left + 1, 360), fill)) << size.x << " x " << size.y << " left edge";
        EXPECT_TRUE(Near(frame.GetPixel(640, bottom + 1), fill))
            << size.x << " x " << size.y << " bottom edge";
    }
}

TEST_F(CanvasRendererTest, AFilledImageWithAMissingPictureShowsOnlyItsFilledPart) {
    auto* bar = MakeImage("Bar", canvas, {0, 0}, {400, 40}, Color::white());
    bar->SetSprite(Sprite::Load("ui/NoSuchBar"));
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Bitmap frame = Frame();
    EXPECT_TRUE(Near(frame.GetPixel(640 - 190, 350), Sprite::PlaceholderColor("ui/NoSuchBar")));
    EXPECT_TRUE(Near(frame.GetPixel(640 + 100, 360), kBack)) << "the unfilled part stays empty";
}

// Layout arithmetic leaves a full-screen rect a hair inside the screen (0.005 .. 719.995); the first
// and last pixel rows and columns are still the picture's, whichever way it is drawn.
TEST_F(CanvasRendererTest, AFullScreenImageCoversTheScreensEdgePixels) {
    struct Case {
        const char* name;
        SpriteRef sprite;
        Color expected;
    };
    const Case cases[] = {
        {"plain colour", nullptr, Color::red()},
        {"picture", picture_test::Solid("Solid", Color::white(), 16, 16), Color::red()},
        {"placeholder", Sprite::Load("ui/NoSuchBackground"),
         [] {
             Color c = Sprite::PlaceholderColor("ui/NoSuchBackground");
             return Color(c.r, 0, 0, c.a);
         }()},
    };
    auto* image = MakeImage("Back", canvas, {0, 0}, {1280 - 0.011f, 720 - 0.011f}, Color::red());
    for (const Case& c : cases) {
        image->SetSprite(c.sprite);
        Bitmap frame = Frame();
        for (auto [x, y] : {std::pair{640, 0}, {640, 719}, {0, 360}, {1279, 360}})
            EXPECT_TRUE(Near(frame.GetPixel(x, y), c.expected)) << c.name << " at " << x << ", " << y;
    }
}

TEST_F(CanvasRendererTest, RichTextWithAnIconDrawsInsideItsRect) {
    auto* text = Rect("Label", canvas, {0, 200}, {400, 80})->gameObject()->AddComponent<Text>();
    text->SetText("Hello <color=#ff0000>tea</color>");
    text->SetFontSize(40);
    text->SetColor(Color::white());
    text->SetText("Hello <color=#ff0000>tea</color> <b>bold</b> <sprite=0>");
    text->SetSprites({picture_test::Solid("leaf", Color::green(), 32, 32)});
    Bitmap frame = Frame();
    // Bounds of what differs from the background.
    int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1, red = 0, green = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            Color32 p = frame.GetPixel(x, y);
            if (Near(p, kBack, 10)) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
            if (p.r > 200 && p.g < 60) ++red;
            if (p.g > 200 && p.r < 60) ++green;
        }
    ASSERT_GE(x1, 0) << "no text drawn";
    EXPECT_GT(x1 - x0, 100);
    EXPECT_GT(y1 - y0, 20);
    EXPECT_GE(x0, 640 - 200);
    EXPECT_LE(x1, 640 + 200);
    EXPECT_GE(y0, 560 - 40 - 12);  // descenders may reach a little below the rect
    EXPECT_LE(y1, 560 + 40);
    EXPECT_GT(red, 20) << "the rich-text run keeps its own colour";
    EXPECT_GT(green, 200) << "the inline icon is drawn";
}

}  // namespace
