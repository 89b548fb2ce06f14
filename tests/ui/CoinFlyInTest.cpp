/*
 * Sends coin bursts from a reward on a popup to a counter on the HUD and follows the number the
 * counter shows until it rests. ShowAnimation begins its work at the end of the frame, so time has
 * to be stepped before a burst or a text can be checked. The controller's canvas factory is
 * wrapped to spread the arrivals out, and Watch() records the text at each of them. The later
 * tests take away the source, the text or the controller in mid-flight.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiFixture.h"
#include "platform/engine/ui/UiParticleBurst.h"
#include "ui/CoinController1.h"
#include "ui/UIAttractor.h"

namespace {

using namespace engine;
using WordConnect::CoinController1;

class CoinFlyInTest : public ui_test::UiFixture {
protected:
    CoinFlyInTest() {
        hud = MakeCanvas("Hud");
        popup = MakeCanvas("Popup", 5);
        controller = CoinController1::Build();
        // One particle arrives about every 0.1 s, so each step of the count shows for a frame.
        controller->_ParticleCanvas = [](GameObject* parent) {
            // The regular builder still makes the whole canvas; only the timing of its burst is
            // changed before the canvas is handed back.
            GameObject* canvas = CoinController1::BuildParticleCanvas(parent);
            auto* burst = canvas->GetComponentInChildren<UiParticleBurst>(true);
            burst->SetEmissionDuration(1.0f);
            burst->SetTimes(0.1f, 0.2f);
            return canvas;
        };
        attractor = Counter("Gold", {-500, 300});
        source = MakeRect("Reward", popup->gameObject(), {200, -100}, {100, 100});
    }
    UIAttractor* Counter(const std::string& name, Vec2 at) {
        auto* plate = MakeRect(name, hud->gameObject(), at, {300, 100});
        auto* icon = MakeRect("Icon", plate->gameObject(), {-100, 0}, {90, 90});
        auto* text =
            MakeRect("Amount", plate->gameObject(), {40, 0}, {180, 80})->gameObject()->AddComponent<Text>();
        auto* a = plate->gameObject()->AddComponent<UIAttractor>();
        a->_Target = icon;
        a->_CoinText = text;
        a->_CurrencySpr = Sprite::Make("gold_note", {120, 120});
        return a;
    }
    std::string Shown() const { return attractor->_CoinText->text(); }
    // Every text the counter shows, from the start of an effect until it rests.
    std::vector<std::string> Watch(double seconds) {
        Step();  // the effect starts at the end of the frame it was asked for
        std::vector<std::string> seen{Shown()};
        if (auto* burst = FindObjectOfType<UiParticleBurst>())
            burst->onParticleArrived.AddListener([&](int) { seen.push_back(Shown()); });
        // The listener writes into the local vector, so the given time must outlast the burst. It
        // is added after the effect has started and reads the text once the count has been written
        // for that particle.
        StepSeconds(seconds);
        // A last correction can come after the final arrival, and no particle would report it.
        if (seen.back() != Shown()) seen.push_back(Shown());
        return seen;
    }
    int Bursts() const { return static_cast<int>(FindObjectsOfType<UiParticleBurst>(true).size()); }

    Canvas* hud;
    Canvas* popup;
    Ref<CoinController1> controller;
    // These are Refs because tests destroy the objects behind them, or objects they depend on,
    // while an effect is running.
    Ref<UIAttractor> attractor;
    Ref<RectTransform> source;
};

TEST_F(CoinFlyInTest, TheCounterStepsWithEachParticleAndEndsOnTheNewAmount) {
    struct Case {
        int from, to, particles;
        std::vector<std::string> seen;
    };
    // The step is the whole-number share of the difference: 25 / 10 gives 2, so ten arrivals lead
    // from 100 to 120 and the end of the effect writes 125. With 50 to 20 and three particles the
    // step is -10 and the last arrival already shows 20, so no extra entry follows. The third case
    // also covers the thousands separator.
    const Case cases[] = {
        {100, 125, 10, {"100", "102", "104", "106", "108", "110", "112", "114", "116", "118", "120", "125"}},
        {50, 20, 3, {"50", "40", "30", "20"}},
        {1000, 1500, 2, {"1,000", "1,250", "1,500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        controller->ShowAnimation(source.get(), attractor.get(), c.from, c.to, c.particles, 80, 5100);
        EXPECT_EQ(Watch(2), c.seen);
        EXPECT_EQ(Bursts(), 0) << "the effect's objects are gone";
        EXPECT_EQ(attractor->_Target->gameObject()->childCount(), 0);
    }
}

TEST_F(CoinFlyInTest, TheBurstDrawsOnItsOwnCanvasAtTheSourceAndAtTheAskedOrder) {
    controller->ShowAnimation(source.get(), attractor.get(), 0, 10, 5, 80, 5100);
    StepSeconds(0.1);
    auto* burst = FindObjectOfType<UiParticleBurst>();
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->gameObject()->IsChildOf(controller->gameObject()));
    EXPECT_NEAR(burst->rectTransform()->WorldCenter().x, source->WorldCenter().x, 0.5f);
    EXPECT_NEAR(burst->rectTransform()->WorldCenter().y, source->WorldCenter().y, 0.5f);
    EXPECT_EQ(burst->GetComponentInParent<Canvas>()->sortingOrder(), 5100);
    EXPECT_EQ(burst->particleSize(), Vec2(80, 80));
    EXPECT_EQ(burst->sprite()->name, "gold_note");
}

TEST_F(CoinFlyInTest, NoParticlesWritesTheNewAmountAtOnce) {
    // With a count of zero there is no share to work out and no arrival to wait for, so the amount
    // must be written without a burst.
    controller->ShowAnimation(source.get(), attractor.get(), 7, 9, 0, 80, 5100);
    Step();
    EXPECT_EQ(Shown(), "9");
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(CoinFlyInTest, TheSourceMayCloseWhileTheParticlesFly) {
    controller->ShowAnimation(source.get(), attractor.get(), 100, 125, 10, 80, 5100);
    StepSeconds(0.3);
    // The burst hangs below the controller and not below the popup, so it survives this and can
    // finish the count.
    DestroyImmediate(popup->gameObject());
    StepSeconds(2);
    EXPECT_EQ(Shown(), "125");
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(CoinFlyInTest, AGoneCounterIsReportedPerParticleAndNothingBreaks) {
    controller->ShowAnimation(source.get(), attractor.get(), 100, 125, 4, 80, 5100);
    StepSeconds(0.2);
    // Only the text object goes; the attractor itself stays. That is enough for the error to be
    // logged, at least once for the four particles.
    DestroyImmediate(attractor->_CoinText->gameObject());
    StepSeconds(2);
    EXPECT_GE(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("Attractor or its CoinText is null during onParticleFinish", LogLevel::Error));
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(CoinFlyInTest, ALaterEffectOnTheCounterTakesTheCountOver) {
    controller->ShowAnimation(source.get(), attractor.get(), 100, 125, 10, 80, 5100);
    StepSeconds(0.4);
    controller->ShowAnimation(source.get(), attractor.get(), 125, 150, 5, 80, 5100);
    const std::vector<std::string> seen = Watch(2);
    EXPECT_EQ(seen.back(), "150");
    // The new effect starts at 125, so a write by the older one, such as 110, would show up as a
    // step down. The amounts stay below 1,000 because std::stoi stops at the separator.
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(std::stoi(seen[i]), std::stoi(seen[i - 1])) << "the older effect no longer writes";
    EXPECT_EQ(Bursts(), 0);
}

TEST_F(CoinFlyInTest, AnEffectThatCannotFinishStillLeavesTheNewAmount) {
    controller->ShowAnimation(source.get(), attractor.get(), 100, 125, 10, 80, 5100);
    StepSeconds(0.3);
    DestroyImmediate(controller->gameObject());
    // Checked without a step: the amount has to be written while the controller is being
    // destroyed, as its routine never runs again.
    EXPECT_EQ(Shown(), "125");
}

}  // namespace
