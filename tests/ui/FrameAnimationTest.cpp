/*
 * Plays flipbook animations and bends text, then checks which picture shows at each moment and
 * where each glyph ends up. The animation tests sample the shown sprite between steps of fixed
 * length and turn it back into a frame number, so a whole playback becomes a list of integers. The
 * text tests read the glyph layout before and after an effect is applied. In both, objects are
 * mostly built inactive and switched on once their fields are set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/CircularText.h"
#include "ui/RendererAnimation.h"
#include "ui/SpriteAnimation.h"
#include "ui/TextCurveWarp.h"

namespace {

using namespace engine;

// Gives n separate sprites, frame0 up to frame(n-1), so that a shown sprite can be traced back to
// its index. An n of 0 gives an empty list.
std::vector<SpriteRef> Frames(int n) {
    std::vector<SpriteRef> frames;
    for (int i = 0; i < n; ++i) frames.push_back(Sprite::Make("frame" + std::to_string(i), {10, 10}));
    return frames;
}

class FrameAnimationTest : public ui_test::UiFixture {
protected:
    // The frame number shown by a renderer, -1 for none.
    static int Shown(const SpriteRef& sprite, const std::vector<SpriteRef>& frames) {
        // The first match wins, so a list holding the same sprite twice would report the lower
        // index.
        for (int i = 0; i < static_cast<int>(frames.size()); ++i)
            if (frames[i] == sprite) return i;
        return -1;
    }
};

TEST_F(FrameAnimationTest, SpriteAnimationPlaysEachFrameForItsTimeThenCompletesOnce) {
    GameObject* go = GameObject::Create("Sparkle");
    // Kept inactive until the frames and the callback are set, so that playback starts with them
    // in place and the first sample is frame 0.
    go->SetActive(false);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnimation>();
    anim->_frames = Frames(3);
    int completions = 0;
    anim->OnComplete = [&] { ++completions; };
    go->SetActive(true);
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        // Sampled before the step, so entry i is the picture after i * 0.05 s. With 0.1 s a
        // picture, frame 1 first shows at entry 2 and frame 2 at entry 4, where it stays.
        seen.push_back(Shown(renderer->sprite, anim->_frames));
        StepFrames(1, 0.05);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 1, 2, 2, 2, 2}));
    // A further second past the end would expose a callback that fires again while the last frame
    // is held.
    StepSeconds(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(FrameAnimationTest, ALongFrameAdvancesOnePictureAndTimeScaleZeroHolds) {
    GameObject* go = GameObject::Create("Sparkle");
    go->SetActive(false);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<SpriteAnimation>();
    anim->_frames = Frames(5);
    anim->Loop = true;
    go->SetActive(true);
    StepFrames(1, 0.35);  // a hitch of three and a half frame times
    // Time left over from the hitch is not caught up: 0.35 s still moves from frame 0 to 1, not to
    // 3.
    EXPECT_EQ(Shown(renderer->sprite, anim->_frames), 1);
    Time::SetTimeScale(0);
    StepFrames(10, 0.1);
    EXPECT_EQ(Shown(renderer->sprite, anim->_frames), 1);
    // With the scale still 0, two steps of real time 0.1 s move the animation from frame 1 to 3.
    anim->IgnoreTimeScale = true;
    StepFrames(2, 0.1);
    EXPECT_EQ(Shown(renderer->sprite, anim->_frames), 3);
    // The time scale is static state that does not belong to this test's objects, so it is put
    // back to 1.
    Time::SetTimeScale(1);
}

TEST_F(FrameAnimationTest, RendererAnimationPlaysItsIntroOnceThenLoopsTheRest) {
    struct Case {
        const char* name;
        int frames, intro;
        bool loop;
        std::vector<int> want;  // frame shown at each 0.1 s step, from the start
    };
    // The intro count is also the index the loop returns to: with 3 of 8, all eight pictures play
    // once and then 3 follows 7. Without looping, playback stops on that index, so 2 of 5 ends on
    // frame 2.
    const Case cases[] = {
        {"intro 3 of 8", 8, 3, true, {0, 1, 2, 3, 4, 5, 6, 7, 3, 4, 5, 6, 7, 3}},
        {"no intro", 4, 0, true, {0, 0, 1, 2, 3, 0, 1}},
        {"intro as long as the list", 4, 4, true, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}},
        {"intro longer than the list", 3, 5, true, {0, 1, 2, 0, 1, 2, 2, 2, 2}},  // wraps, holds the last
        {"intro, no loop", 5, 2, false, {0, 1, 2, 2, 2, 2}},
        {"intro below 0", 3, -1, true, {0, 2, 2, 2, 2}},  // wraps round, never outside the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas* canvas = MakeCanvas("Canvas");
        Image* image = MakeImage("Flipbook", canvas->gameObject(), {}, {50, 50});
        image->gameObject()->SetActive(false);
        auto* anim = image->gameObject()->AddComponent<RendererAnimation>();
        anim->_frames = Frames(c.frames);
        anim->InitialFramesToPlay = c.intro;
        anim->Loop = c.loop;
        image->gameObject()->SetActive(true);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            seen.push_back(Shown(image->sprite(), anim->_frames));
            StepFrames(1, 0.1);
        }
        EXPECT_EQ(seen, c.want);
        // Removes this round's animation before the next case, so that later steps do not drive it
        // too.
        DestroyImmediate(canvas->gameObject());
    }
}

TEST_F(FrameAnimationTest, RendererAnimationWithoutFramesSwitchesItselfOff) {
    GameObject* go = GameObject::Create("Empty");
    // A renderer is present, so the empty frame list is what ends the playing.
    go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<RendererAnimation>();
    Step();
    EXPECT_FALSE(anim->IsPlaying());
}

class CurvedTextTest : public ui_test::UiFixture {
protected:
    // Returns the text on an inactive object, which lets a test read the plain layout first and
    // add its effect. The caller has to activate the object.
    Text* Label(const std::string& content) {
        Canvas* canvas = MakeCanvas("Canvas");
        auto* rect = MakeRect("Label", canvas->gameObject(), {}, {400, 100});
        rect->gameObject()->SetActive(false);
        auto* text = rect->gameObject()->AddComponent<Text>();
        text->SetText(content);
        return text;
    }
};

TEST_F(CurvedTextTest, AFlatCurveMovesNothingAndTheArchLiftsTheMiddle) {
    Text* text = Label("ABCDE");
    // Copied on purpose: the later layouts are compared with this one, and a reference could
    // change along with them.
    std::vector<TextGlyph> flat = text->glyphs();
    ASSERT_EQ(flat.size(), 5u);
    auto* warp = text->gameObject()->AddComponent<TextCurveWarp>();
    warp->vertexCurve = AnimationCurve::Linear(0, 0, 1, 0);
    text->gameObject()->SetActive(true);
    const auto& still = text->glyphs();
    for (std::size_t i = 0; i < flat.size(); ++i) {
        EXPECT_NEAR(still[i].position.x, flat[i].position.x, 1e-3f);
        EXPECT_NEAR(still[i].position.y, flat[i].position.y, 1e-3f);
        // A glyph that has not turned may report 0 or a full 360, and the remainder is 0 for both.
        EXPECT_NEAR(std::fmod(still[i].rotation, 360.0f), 0, 1e-3f);
    }

    warp->Reset();  // the default arch
    const auto& arched = text->glyphs();
    // The middle glyph sits at the middle of the width, where the arch is 0.25 high.
    auto middle = [](const TextGlyph& g) {
        // Half the advance, turned with the glyph, leads from its position to its middle. An
        // advance of 20 at 90 degrees adds (0, 10).
        return g.position + math::Rotate({g.advance / 2, 0}, g.rotation);
    };
    float middleRise = middle(arched[2]).y - middle(flat[2]).y;
    float minX = flat.front().position.x, width = flat.back().position.x + flat.back().advance - minX;
    // Where the middle letter sits along the text, from 0 to 1. Five letters 20 wide would give
    // (40 + 10) / 100 = 0.5, but real advances differ, so the curve is evaluated at the measured
    // place.
    float x0 = (flat[2].position.x + flat[2].advance / 2 - minX) / width;
    EXPECT_NEAR(x0, 0.5f, 0.05f);
    EXPECT_NEAR(middleRise, TextCurveWarp::DefaultArch().Evaluate(x0) * 50, 1e-2f);
    EXPECT_NEAR(middle(arched[2]).x, middle(flat[2]).x, 1e-3f) << "lifted straight up";
    EXPECT_NEAR(TextCurveWarp::DefaultArch().Evaluate(0.5f) * 50, 12.5f, 1e-4f);
    EXPECT_GT(arched[0].rotation, 0) << "the first letter leans into the rise";
    EXPECT_LT(arched[4].rotation, 360) << "and the last away from it";
    // Angles are reported from 0 to 360 here, so a lean of -10 degrees reads as 350. The two
    // bounds together mean a clockwise lean.
    EXPECT_GT(arched[4].rotation, 180);
}

TEST_F(CurvedTextTest, CircularTextKeepsItsRadiusWithinTheRectAndAboveZero) {
    Text* text = Label("RING");
    auto* ring = text->gameObject()->AddComponent<CircularText>();
    text->gameObject()->SetActive(true);
    ring->SetRadius(1000);
    EXPECT_FLOAT_EQ(ring->Radius(), 50) << "half the smaller side of 400x100";
    ring->SetRadius(-5);
    EXPECT_FLOAT_EQ(ring->Radius(), 0);
    // At radius 0 an angle worked out as length over radius would divide by zero, so the glyphs
    // are checked for infinities and NaN.
    for (const TextGlyph& g : text->glyphs()) {
        EXPECT_TRUE(std::isfinite(g.position.x) && std::isfinite(g.position.y)) << "radius 0";
        EXPECT_TRUE(std::isfinite(g.rotation));
    }
}

}  // namespace
