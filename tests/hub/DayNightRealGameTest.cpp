// The hub map's day and night in the game as it boots, on the fake clock: the sunset look and its
// name in the analytics, night coming while the game was away, butterflies after a screen over
// the map, and the picture of day against night.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/ambience/AmbientLife.h"
#include "hub/ambience/DayNightCycle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/engine/ui/Image.h"
#include "platform/system/Files.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"

namespace {

using engine::DateTime;
using Phase = Nilo::Enums::DayNightCycle;
using testing_support::UiDriver;

class DayNightRealGameTest : public testing_support::RealGameTest {
protected:
    void SetTime(int day, int h) {
        game.UseFakeClock().SetUtcNow(DateTime(2027, 1, day, h, 0, 0, 0, engine::DateTimeKind::Utc));
    }
    static bool Shown(const std::string& path) {
        auto* go = UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    static int Butterflies() {
        return static_cast<int>(engine::FindObjectsOfType<Nilo::FXButterfly>().size());
    }
};

TEST_F(DayNightRealGameTest, SunsetThenNightWhileAwayAndButterfliesAfterTheSelector) {
    SetTime(4, 19);
    game.StartToHub();
    game.SkipMapPresentations();
    auto cycle = Nilo::DayNightCycle::inst;
    ASSERT_TRUE(cycle);
    EXPECT_EQ(cycle->_CurrentCycle, Phase::Sunset);
    EXPECT_TRUE(Shown("Map/Ambience/Sky/Sun"));
    EXPECT_FALSE(Shown("Map/Ambience/Sky/Moon"));
    auto* tint = UiDriver::Find("Map/MapCanvas/PhaseTint")->GetComponent<engine::Image>();
    EXPECT_GT(tint->color().a, 0.1f) << "the map takes the sunset's colour";

    // A screen over the map, closed: the butterflies come again.
    ASSERT_TRUE(game.TapText("School"));
    game.StepSeconds(1);
    for (auto* b : engine::FindObjectsOfType<Nilo::FXButterfly>()) engine::Destroy(b->gameObject());
    game.StepSeconds(12);
    EXPECT_EQ(Butterflies(), 0) << "none while the selector hides the map";
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Close"));
    EXPECT_TRUE(game.StepUntil([] { return Butterflies() > 0; }, 12));

    // The analytics on disk name the time of day.
    game.LoseFocus();
    auto log = engine::Files::ReadAll(game.DataFile("analytics.jsonl"));
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("\"time_of_day\":\"sunset\""), std::string::npos);

    // Away until 21:00: night, announced once, with the moon.
    std::vector<Phase> heard;
    auto listening = cycle->TimeChange.Subscribe([&](Phase p) { heard.push_back(p); });
    SetTime(4, 21);
    game.GainFocus();
    game.Step();
    game.LoseFocus();
    game.GainFocus();
    game.Step();
    EXPECT_EQ(heard, (std::vector<Phase>{Phase::Night}));
    EXPECT_TRUE(Shown("Map/Ambience/Sky/Moon"));
    EXPECT_FALSE(Shown("Map/Ambience/Sky/Sun"));
}

TEST_F(DayNightRealGameTest, TheMapByDayAndByNightAreTwoPictures) {
    SetTime(4, 12);
    game.StartToHub();
    game.SkipMapPresentations();
    game.StepSeconds(1);
    const engine::Bitmap day = game.host().RenderFrame();
    SetTime(4, 23);
    game.LoseFocus();
    game.GainFocus();
    game.StepSeconds(1);
    const engine::Bitmap night = game.host().RenderFrame();
    // The whole frame: the same map, darker at night.
    auto brightness = [](const engine::Bitmap& frame) {
        double sum = 0;
        for (int y = 0; y < frame.height(); y += 4)
            for (int x = 0; x < frame.width(); x += 4) {
                const auto p = frame.GetPixel(x, y);
                sum += p.r + p.g + p.b;
            }
        return sum;
    };
    EXPECT_LT(brightness(night), brightness(day) * 0.85);
}

TEST_F(DayNightRealGameTest, TheDeveloperClockWalksTheMapThroughThePhases) {
    SetTime(4, 17);
    game.UseDevTools();
    game.StartToHub();
    game.SkipMapPresentations();
    auto cycle = Nilo::DayNightCycle::inst;
    ASSERT_TRUE(cycle);
    const Phase expected[] = {Phase::Day, Phase::Sunset, Phase::Sunset, Phase::Sunset, Phase::Night};
    for (int hour = 0; hour < 5; ++hour) {
        SCOPED_TRACE(17 + hour);
        EXPECT_EQ(cycle->_CurrentCycle, expected[hour]);
        ASSERT_TRUE(game.TapText("Clock +1 h")) << game.VisibleTextList();
        game.StepSeconds(0.2);
    }
    EXPECT_TRUE(Shown("Map/Ambience/Sky/Moon"));
}

}  // namespace
