// Nilo's companions: the blink of her eyes, the speech bubble and the sway.
#include <gtest/gtest.h>

#include <memory>

#include "app/App.h"
#include "hub/character/NiloCharacter.h"
#include "hub/character/NiloCompanions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "ui/UiBuild.h"

namespace {

using Nilo::NiloBlink;
using Nilo::NiloSpeech;
using Nilo::NiloWave;

// Adds nothing to the engine fixture; it gives these tests a suite name of their own.
class NiloCompanionsTest : public testing_support::EngineTest {};

struct BlinkCase {
    const char* name;
    NiloBlink::Scale axis;
    engine::Vec3 shut;  // the eyes' scale a quarter second into the blink
};

// One timeline serves the three axes. Z is a case of its own because choosing it must leave the
// eyes fully open throughout.
TEST_F(NiloCompanionsTest, ABlinkSquashesOneAxisTwiceAndComesBackOpenAndZNeverMoves) {
    const BlinkCase cases[] = {
        {"Y, the figure's", NiloBlink::Scale::Y, {1, 0.2f, 1}},
        {"X", NiloBlink::Scale::X, {0.2f, 1, 1}},
        {"Z does nothing", NiloBlink::Scale::Z, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* eyes = engine::GameObject::Create("Eyes");
        // Inactive while it is put together, so the blink is not enabled before its axis is
        // chosen.
        eyes->SetActive(false);
        auto* blink = eyes->AddComponent<NiloBlink>();
        blink->_EyeScale = c.axis;
        eyes->SetActive(true);
        StepSeconds(0.9);
        EXPECT_EQ(eyes->transform.localScale, (engine::Vec3{1, 1, 1})) << "the first blink comes after 1 s";
        StepSeconds(0.35);  // 0.25 s into it: shut
        EXPECT_NEAR(eyes->transform.localScale.x, c.shut.x, 0.05f);
        EXPECT_NEAR(eyes->transform.localScale.y, c.shut.y, 0.05f);
        // Compared exactly, since z is not animated in any case; x and y need a tolerance because
        // frames rarely land on the very moment the eyes are shut.
        EXPECT_EQ(eyes->transform.localScale.z, 1);
        // This reaches 1.55 s and the next step 2.15 s after enabling. The blink began at 1 s and
        // its four loops take a quarter second each, so it is over at 2 s.
        StepSeconds(0.3);  // open again, then shut a second time
        StepSeconds(0.6);
        EXPECT_NEAR(eyes->transform.localScale.y, 1, 0.01f) << "four loops end open";
        EXPECT_NEAR(eyes->transform.localScale.x, 1, 0.01f);
        // Put away mid-blink: open again when it comes back, and blinking anew.
        StepSeconds(1.9);
        eyes->SetActive(false);
        EXPECT_FALSE(blink->invoking);
        eyes->SetActive(true);
        // No frame is stepped between switching off and this check, so the open eyes come from the
        // switch itself and not from a tween running on.
        EXPECT_EQ(eyes->transform.localScale, (engine::Vec3{1, 1, 1}));
        EXPECT_TRUE(blink->invoking);
        // Destroyed at once, so no eyes of this case are left when the next one starts its own
        // clock.
        engine::DestroyImmediate(eyes);
    }
}

TEST_F(NiloCompanionsTest, AFiguresEyesBlinkAboutTheEyesWhileSheBreathes) {
    // The figure composes its skin from the profile, so one must exist before BuildUi.
    Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0)->gameObject();
    Nilo::NiloCharacter* nilo = Nilo::NiloCharacter::BuildUi(canvas, "Nilo", {0, -400}, 760);
    Step();
    engine::GameObject* eyes = nilo->skeletonAnimation->Picture("eyes");
    ASSERT_TRUE(eyes && eyes->GetComponent<NiloBlink>());
    // The pivot is a fraction of the picture's height counted from the bottom, so a value above
    // 0.6 lies in its upper part.
    const engine::Vec2 pivot = engine::RectTransform::Of(eyes)->pivot();
    EXPECT_GT(pivot.y, 0.6f) << "the eyes squash about themselves, not about her feet";
    StepSeconds(1.25);
    EXPECT_NEAR(eyes->transform.localScale.y, 0.2f, 0.05f);
    // The blink scales the picture, while the pose of the skeleton sits on its parent. On one and
    // the same object the breathing and the blink would overwrite each other.
    engine::GameObject* layer = eyes->parent();
    EXPECT_NE(layer->transform.localScale.y, 0.2f) << "the layer keeps the figure's pose";
    EXPECT_EQ(nilo->skeletonAnimation->Shown("eyes"), "art/nilo/eyes_open");
}

TEST_F(NiloCompanionsTest, TheBubbleGrowsToItsSideShowsTheLineUnmirroredAndShrinksAfterTheDelay) {
    auto* bubble = engine::GameObject::Create("Bubble");
    auto* content = engine::GameObject::Create("Content", bubble);
    auto* speech = bubble->AddComponent<NiloSpeech>();
    speech->_Text = content->AddComponent<engine::Text>();
    // The first step lets the speech register itself as inst and hide its bubble; Open is then
    // reached through inst.
    Step();
    EXPECT_EQ(NiloSpeech::inst.get(), speech);
    EXPECT_FALSE(bubble->activeSelf()) << "hidden until opened";

    // The last two arguments are the delay before shrinking, 2 s, and the side, where -1 mirrors
    // the bubble.
    NiloSpeech::inst->Open("What a day!", {3, 2, 0}, 2, -1);
    EXPECT_TRUE(bubble->activeSelf());
    EXPECT_EQ(bubble->transform.position(), (engine::Vec3{3, 2, 0}));
    EXPECT_EQ(bubble->transform.localScale.x, 0);
    EXPECT_EQ(speech->_Text->text(), "What a day!");
    // The bubble grows to an x scale of -1, and the content's own -1 cancels it: -1 times -1 is 1,
    // so the letters are not reversed.
    EXPECT_EQ(content->transform.localScale, (engine::Vec3{-1, 1, 1}))
        << "a mirrored bubble reads left to right";
    StepSeconds(1.6);
    EXPECT_NEAR(bubble->transform.localScale.x, -1, 0.01f);
    // The shrinking has had 3.6 - 2 = 1.6 s by now, as long as the growing had before its check.
    StepSeconds(2);  // 3.6 s: the second tween, from 2 s on, has ended
    EXPECT_NEAR(bubble->transform.localScale.x, 0, 0.01f);
}

TEST_F(NiloCompanionsTest, TheWaveSwaysBetweenItsTwoPointsForever) {
    auto* hand = engine::GameObject::Create("Hand");
    hand->AddComponent<NiloWave>();
    // One leg of the sway takes a second: From is reached at 1 s, To at 2 s and From again at 3 s.
    // The extra 0.02 s steps just past the turn, where the hand is still within the tolerance.
    StepSeconds(1.02);
    EXPECT_NEAR(hand->transform.localPosition.x, NiloWave::From.x, 0.02f);
    EXPECT_NEAR(hand->transform.localPosition.y, NiloWave::From.y, 0.05f);
    StepSeconds(1);
    EXPECT_NEAR(hand->transform.localPosition.x, NiloWave::To.x, 0.02f);
    EXPECT_NEAR(hand->transform.localPosition.y, NiloWave::To.y, 0.05f);
    StepSeconds(1);
    EXPECT_NEAR(hand->transform.localPosition.x, NiloWave::From.x, 0.02f) << "and back";
    // About 23 s in all, an odd number of legs, which puts the hand near From again.
    StepSeconds(20);
    EXPECT_NE(hand->transform.localPosition, (engine::Vec3{})) << "still swaying";
}

}  // namespace
