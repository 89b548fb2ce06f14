/*
 * Checks a burst of UI particles that fly to a target rect. Setup gives the burst its target and
 * records arrivals and the final event. The tests then play a burst and advance time to check that
 * the final event comes once, with particles or without.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/UiParticleBurst.h"

using namespace engine;

namespace {

class UiParticleBurstTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* wallet = MakeRect("Wallet", canvas->gameObject(), {500, 300}, {60, 60});
    UiParticleBurst* burst =
        MakeRect("Burst", canvas->gameObject(), {}, {10, 10})->gameObject()->AddComponent<UiParticleBurst>();
    std::vector<int> arrivals;
    int lastEvents = 0;

    void SetUp() override {
        burst->SetTarget(wallet);
        burst->onParticleArrived.AddListener([this](int i) { arrivals.push_back(i); });
        burst->onLastParticleArrived.AddListener([this] { ++lastEvents; });
    }
};

TEST_F(UiParticleBurstTest, EveryParticleArrivesAndTheLastEventFiresOnce) {
    burst->SetCount(6);
    burst->SetEmissionDuration(0.2f);
    burst->SetTimes(0.2f, 0.4f);
    burst->Play();
    // At 0.3 s the 0.2 s of emission is over. The three durations add up to 0.8 s, so the further
    // second below is enough for the flight to end.
    StepSeconds(0.3);
    DrawList list;
    CanvasModule::Get().BuildDrawList(list);
    ASSERT_NE(list.FindByPath("Canvas/Burst"), nullptr);
    // Each particle is a quad of four vertices, so six in flight make 24.
    EXPECT_EQ(list.FindByPath("Canvas/Burst")->vertices.size(), 6u * 4) << "all emitted, none arrived yet";

    StepSeconds(1);
    EXPECT_EQ(arrivals.size(), 6u);
    EXPECT_EQ(lastEvents, 1);
    // Runs on after the end to show that the final event does not come again.
    StepSeconds(1);
    EXPECT_EQ(lastEvents, 1);
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(UiParticleBurstTest, AnEmptyBurstStillEndsOnceInTheNextFrame) {
    burst->SetCount(0);
    // With no particles there is no arrival to trigger the final event, so the next step has to
    // raise it.
    burst->Play();
    EXPECT_EQ(lastEvents, 0) << "never inside Play";
    Step();
    EXPECT_EQ(lastEvents, 1);
    StepFrames(5);
    EXPECT_EQ(lastEvents, 1);
    EXPECT_TRUE(arrivals.empty());
}

}  // namespace
