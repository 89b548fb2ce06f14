/*
 * Checks a ParticleSystem over simulated time: how many particles are alive, when it counts as
 * emitting or playing, and where a single particle is and how far it has faded. Time moves only
 * through StepSeconds, so the expected counts and places follow from rate, lifetime and speed.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystem* MakeSparks() {
        auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        sparks->emissionRate = 30;
        sparks->lifetime = 0.5f;
        return sparks;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesLiveTheirLifetime) {
    auto* sparks = MakeSparks();
    StepSeconds(0.3);
    // 30 a second for 0.3 seconds is 9, and none has reached its lifetime of 0.5 yet.
    EXPECT_NEAR(sparks->particleCount(), 9, 1);
    StepSeconds(1.0);
    // Steady state: rate times lifetime.
    EXPECT_NEAR(sparks->particleCount(), 15, 1);
    // Stop ends emission only; the system still plays until its last particle dies, which 0.6
    // seconds is long enough for.
    sparks->Stop();
    EXPECT_FALSE(sparks->isEmitting());
    EXPECT_TRUE(sparks->isPlaying());
    StepSeconds(0.6);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_FALSE(sparks->isPlaying());
    sparks->Play();
    StepSeconds(0.2);
    EXPECT_GT(sparks->particleCount(), 0);
}

TEST_F(ParticleSystemTest, ParticlesFlyOutAndFadeOverTheirLife) {
    picture_test::MakeCamera(Color::black());
    auto* sparks = MakeSparks();
    sparks->playOnAwake = false;
    // Turns off steady emission so that the one particle from Emit is alone in the bounds and the
    // frame.
    sparks->Stop();
    sparks->spreadDegrees = 0;  // straight up
    sparks->speed = 4;
    sparks->size = 0.5f;
    sparks->startColor = Color::white();
    sparks->endColor = Color::white().WithAlpha(0);
    sparks->lifetime = 1;
    sparks->Emit(1);
    StepSeconds(0.25);
    Rect b = sparks->bounds();
    // Speed 4 for 0.25 seconds is one unit up, 72 pixels in the frame below.
    EXPECT_NEAR(b.center().y, 1.0f, 0.1f);
    EXPECT_NEAR(b.center().x, 0.0f, 1e-3f);
    // A quarter through its life: three quarters opaque white over black.
    Bitmap frame = host().RenderFrame();
    EXPECT_TRUE(picture_test::Near(frame.GetPixel(640, 360 + 72), Color(0.75f, 0.75f, 0.75f, 1), 8));
}

}  // namespace
