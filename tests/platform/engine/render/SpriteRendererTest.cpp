#include <gtest/gtest.h>

#include "platform/engine/render/Light2D.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/render/RenderModule.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;
using picture_test::MakeCamera;
using picture_test::Near;
using picture_test::Solid;

namespace {

const Color kBackground = Color::FromBytes(0, 0, 80);

class SpriteRendererTest : public testing_support::EngineTest {
protected:
    SpriteRenderer* Place(SpriteRef sprite, Vec3 at, const char* name = "Sprite",
                          GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        go->transform.localPosition = at;
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = std::move(sprite);
        return r;
    }
    // The first frame the scene is drawn in, and the fourth: later frames draw from the copies and
    // squares the renderer keeps.
    std::pair<Bitmap, Bitmap> FirstAndLaterFrame() {
        Step();
        Bitmap first = host().RenderFrame();
        Bitmap later;
        for (int frame = 0; frame < 3; ++frame) {
            Step();
            later = host().RenderFrame();
        }
        return {std::move(first), std::move(later)};
    }
};

TEST_F(SpriteRendererTest, DrawsTheSpriteWhereTheCameraSeesIt) {
    MakeCamera(kBackground);
    Place(Solid("red", Color::red()), {2, 1, 0});
    Step();
    Bitmap frame = host().RenderFrame();
    ASSERT_EQ(frame.width(), 1280);
    ASSERT_EQ(frame.height(), 720);
    // World (2, 1) is 144 px right of and 72 px above the middle; the square is 72 px wide.
    EXPECT_TRUE(Near(frame.GetPixel(784, 432), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(784 - 30, 432 - 30), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(784 + 40, 432), kBackground));
    EXPECT_TRUE(Near(frame.GetPixel(640, 360), kBackground));
}

TEST_F(SpriteRendererTest, APictureDrawnSmallerFrameAfterFrameLooksAsItDidInTheFirst) {
    MakeCamera(kBackground);
    // Stripes of red, see-through green and clear, so scaling, alpha and blending all show.
    Bitmap stripes(100, 100, Color32{0, 0, 0, 0});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (x % 10 < 4) stripes.SetPixel(x, y, Color32::From(Color::red()));
            if (x % 10 >= 6) stripes.SetPixel(x, y, Color32{0, 255, 0, 128});
        }
    // 100 pixels at 100 per unit on a screen of 72 pixels a unit: drawn at 72 of its 100 pixels.
    Place(Sprite::FromBitmap("stripes", stripes), {0, 0, 0});
    const auto [first, later] = FirstAndLaterFrame();
    EXPECT_EQ(picture_test::Differing(later, first), 0);
}

// Later frames draw from copies made once (scaled, tinted) and copy a large picture's solid
// squares straight; none of that may change what the player sees.
TEST_F(SpriteRendererTest, CopiesAndSquaresDrawWhatTheFirstFrameDrew) {
    MakeCamera(kBackground);
    // 400x300: a clear band, a solid red band, a see-through green band and one clear pixel in a
    // solid corner, so every kind of square (clear, solid, mixed) and their edges show.
    Bitmap bands(400, 300, Color32{0, 0, 0, 0});
    for (int y = 0; y < 300; ++y)
        for (int x = 100; x < 400; ++x)
            bands.SetPixel(x, y, x < 250 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 128});
    bands.SetPixel(120, 10, Color32{0, 0, 0, 0});
    const struct {
        const char* what;
        float pixelsPerUnit;  // 72: drawn at its own size; more: smaller
        Vec3 at, scale;
        Color color;
        float turn = 0;  // degrees
    } cases[] = {
        {"at its own size", 72, {0.25f, 0, 0}, {1, 1, 1}, Color::white()},
        {"at its own size, tinted", 72, {0.25f, 0, 0}, {1, 1, 1}, Color(0.9f, 0.7f, 0.5f)},
        {"at its own size, see-through", 72, {0.25f, 0, 0}, {1, 1, 1}, Color(1, 1, 1, 0.6f)},
        {"off the screen's edge", 72, {8.25f, 4, 0}, {1, 1, 1}, Color(0.9f, 0.7f, 0.5f)},
        {"smaller, tinted", 100, {0.3f, 0, 0}, {1, 1, 1}, Color(0.5f, 0.8f, 1)},
        {"squashed", 72, {0.3f, 0, 0}, {1, 0.9f, 1}, Color::white()},
        {"turned, tinted and see-through",
         100,
         {0.3f, 0.1f, 0},
         {1, 1, 1},
         Color(0.6f, 0.9f, 0.7f, 0.7f),
         23},
        {"turned past the screen's edge", 72, {8.3f, 0, 0}, {1, 1, 1}, Color::white(), -40},
    };
    for (const auto& c : cases) {
        auto* drawn = Place(Sprite::FromBitmap("bands", bands, c.pixelsPerUnit), c.at);
        drawn->transform().localScale = c.scale;
        drawn->transform().localEulerZ = c.turn;
        drawn->color = c.color;
        const auto [first, later] = FirstAndLaterFrame();
        EXPECT_EQ(picture_test::Differing(later, first, 2), 0) << c.what;
        if (c.pixelsPerUnit == 72 && c.scale.y == 1 && c.turn == 0) {
            // At its own size every pixel is the picture's, tinted and blended over the background.
            const int left = 640 + static_cast<int>(c.at.x * 72) - 200;
            const int bottom = 360 + static_cast<int>(c.at.y * 72) - 150;
            int wrong = 0;
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 400; ++x) {
                    if (left + x >= 1280 || bottom + y >= 720) continue;
                    const Color32 p = bands.GetPixel(x, y);
                    const Color own(p.r / 255.0f * c.color.r, p.g / 255.0f * c.color.g,
                                    p.b / 255.0f * c.color.b);
                    const Color expected = Color::Lerp(kBackground, own, p.a / 255.0f * c.color.a);
                    if (!Near(later.GetPixel(left + x, bottom + y), expected)) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << c.what;
        }
        DestroyImmediate(drawn->gameObject());
        Step();
    }
}

TEST_F(SpriteRendererTest, SortingOrderThenHierarchyDecidesWhatIsOnTop) {
    MakeCamera(kBackground);
    auto* low = Place(Solid("red", Color::red()), {-3, 0, 0}, "Low");
    auto* high = Place(Solid("green", Color::green()), {-3, 0, 0}, "High");
    high->sortingOrder = 0;
    low->sortingOrder = 1;
    // Same order: the later in the hierarchy is drawn over the earlier.
    Place(Solid("red", Color::red()), {3, 0, 0}, "First");
    Place(Solid("blue", Color::blue()), {3, 0, 0}, "Second");
    Step();
    Bitmap frame = host().RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(640 - 216, 360), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(640 + 216, 360), Color::blue()));
}

TEST_F(SpriteRendererTest, ColourFlipScaleAndPivotShapeTheQuad) {
    MakeCamera(kBackground);
    // Left half red, right half green.
    Bitmap halves(100, 100, Color32::From(Color::red()));
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x) halves.SetPixel(x, y, Color32::From(Color::green()));
    SpriteRef split = Sprite::FromBitmap("halves", halves);

    Place(split, {-4, 0, 0});
    auto* flipped = Place(split, {0, 0, 0});
    flipped->flipX = true;
    auto* tinted = Place(Solid("white", Color::white()), {4, 0, 0});
    tinted->color = Color(1, 0.5f, 0, 1);
    tinted->transform().localScale = {2, 1, 1};
    Step();
    Bitmap frame = host().RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(640 - 288 - 18, 360), Color::red()));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 288 + 18, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 - 18, 360), Color::green()));
    EXPECT_TRUE(Near(frame.GetPixel(640 + 18, 360), Color::red()));
    // Twice as wide: 144 px about world x 4 (screen 928).
    EXPECT_TRUE(Near(frame.GetPixel(928 + 65, 360), Color(1, 0.5f, 0, 1)));
    EXPECT_TRUE(Near(frame.GetPixel(928 + 80, 360), kBackground));
    EXPECT_FLOAT_EQ(tinted->bounds().width, 2.0f);
}

TEST_F(SpriteRendererTest, BoundsFollowTheSpriteThroughParentAndRotation) {
    auto* parent = GameObject::Create("Parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    auto* r = Place(Solid("white", Color::white(), 100, 50), {1, 0, 0}, "Child", parent);
    Rect b = r->bounds();
    EXPECT_NEAR(b.center().x, 12, 1e-4);
    EXPECT_NEAR(b.width, 2, 1e-4);
    EXPECT_NEAR(b.height, 1, 1e-4);
    r->transform().localEulerZ = 90;
    b = r->bounds();
    EXPECT_NEAR(b.width, 1, 1e-4);
    EXPECT_NEAR(b.height, 2, 1e-4);
}

TEST_F(SpriteRendererTest, LightsTintTheWorld) {
    MakeCamera(kBackground);
    Place(Solid("white", Color::white()), {0, 0, 0});
    auto* lamp = GameObject::Create("Lamp")->AddComponent<Light2D>();
    lamp->color = Color(1, 0.5f, 0.25f, 1);
    lamp->intensity = 0.8f;
    Step();
    EXPECT_TRUE(Near(host().RenderFrame().GetPixel(640, 360), Color(0.8f, 0.4f, 0.2f, 1)));
    lamp->SetEnabled(false);
    EXPECT_TRUE(Near(host().RenderFrame().GetPixel(640, 360), Color::white()));
}

TEST_F(SpriteRendererTest, CamerasDrawInDepthOrderInsideTheirViewports) {
    MakeCamera(kBackground);
    Place(Solid("red", Color::red()), {0, 0, 0});
    auto* overlay = GameObject::Create("Overlay Camera")->AddComponent<Camera>();
    overlay->depth = 1;
    overlay->rect = {0.5f, 0, 0.5f, 1};  // the right half
    overlay->backgroundColor = Color::FromBytes(0, 80, 0);
    overlay->transform().localPosition = {100, 0, -10};
    Step();
    Bitmap frame = host().RenderFrame();
    EXPECT_TRUE(Near(frame.GetPixel(620, 360), Color::red()));  // main camera, left of the split
    EXPECT_TRUE(Near(frame.GetPixel(660, 360), Color::FromBytes(0, 80, 0)));  // overlay over it
    EXPECT_TRUE(Near(frame.GetPixel(100, 100), kBackground));
}

TEST_F(SpriteRendererTest, DrawsOnlyWhenAHostGivesATarget) {
    MakeCamera(kBackground);
    Place(Solid("red", Color::red()), {0, 0, 0});
    auto& renderer = host().engine().Module<RenderModule>();
    StepFrames(3);
    EXPECT_EQ(renderer.lastFrame().renderers, 0);
    host().RenderFrame();
    EXPECT_EQ(renderer.lastFrame().cameras, 1);
    EXPECT_EQ(renderer.lastFrame().renderers, 1);
}

TEST_F(SpriteRendererTest, WithoutACameraTheFrameIsPlain) {
    Place(Solid("red", Color::red()), {0, 0, 0});
    Step();
    EXPECT_TRUE(Near(host().RenderFrame().GetPixel(640, 360), RenderModule::kNoCameraColor));
}

TEST_F(SpriteRendererTest, AHighlightedSpriteIsDrawnLitUpWarmAndOnlyWithinItsPicture) {
    MakeCamera(kBackground);
    const Color sage = Color::FromBytes(90, 120, 100);
    Place(Solid("plain", sage), {-3, 0, 0});
    auto* lit = Place(Solid("lit", sage), {3, 0, 0});
    lit->material.shader = SpriteRenderer::HighlightShader;
    for (int frame = 0; frame < 40; ++frame) {
        Step(0.03);
        Bitmap picture = host().RenderFrame();
        const Color32 plain = picture.GetPixel(640 - 216, 360), glowing = picture.GetPixel(640 + 216, 360);
        EXPECT_TRUE(Near(plain, sage));
        // Brighter in every channel, most in red (a warm light), never washed out to white.
        EXPECT_GT(glowing.r, plain.r + 8) << frame;
        EXPECT_GT(glowing.g, plain.g + 6) << frame;
        EXPECT_GE(glowing.b, plain.b) << frame;
        EXPECT_GT(glowing.r - plain.r, glowing.b - plain.b) << frame;
        EXPECT_LT(glowing.b, 200) << frame;
        EXPECT_TRUE(Near(picture.GetPixel(640 + 216 + 60, 360), kBackground));
    }
}

}  // namespace
