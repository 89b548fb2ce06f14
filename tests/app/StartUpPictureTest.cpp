#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/render/Bitmap.h"
#include "platform/system/Clock.h"
#include "platform/system/FakeClock.h"
#include "support/EngineTest.h"
#include "support/Onboarded.h"
#include "ui/GenericPopup.h"

namespace {

using namespace engine;

::testing::AssertionResult Near(Color32 actual, Color expected, int tolerance = 4) {
    Color32 e = Color32::From(expected);
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, e.r) || off(actual.g, e.g) || off(actual.b, e.b))
        return ::testing::AssertionFailure()
               << "pixel (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << ") is not near (" << int(e.r) << ", " << int(e.g) << ", " << int(e.b) << ")";
    return ::testing::AssertionSuccess();
}

Color Dimmed(Color c, float backdropAlpha) {
    return {c.r * (1 - backdropAlpha), c.g * (1 - backdropAlpha), c.b * (1 - backdropAlpha), 1};
}

class StartUpPictureTest : public testing_support::EngineTest {
protected:
    StartUpPictureTest() {
        // Midday, so the map shows its day colours whenever the test runs.
        Clock::SetSource(std::make_shared<FakeClock>(DateTime(2027, 1, 4, 12, 0, 0, 0, DateTimeKind::Utc)));
        Nilo::GameSetup::RegisterScenes();
        SceneManager::LoadScene(Nilo::GameSetup::FirstScene());
    }
    // A returning player: the first-run onboarding does not open over the hub.
    engine::Subscription onboarded_ = testing_support::PassOnboardingOnLoad();
    void StepUntilActive(const std::string& scene) {
        for (int i = 0; i < 1200 && SceneManager::GetActiveScene().name() != scene; ++i) Step();
        ASSERT_EQ(SceneManager::GetActiveScene().name(), scene);
    }
};

// On the 1280x720 test screen the 1920x1080 layout is drawn at two thirds.
TEST_F(StartUpPictureTest, TheTitleAndThenAMessageOverTheDimmedHub) {
    StepUntilActive("Title");
    StepSeconds(0.1);
    Bitmap title = host().RenderFrame();
    // The sky of the background beside the logo, the logo's house in its middle, the bar's fill.
    EXPECT_TRUE(Near(title.GetPixel(150, 360), Color::FromBytes(163, 221, 249)));
    EXPECT_TRUE(Near(title.GetPixel(640, 467), Color::FromBytes(255, 241, 217)));
    // The fill is a vertical gradient: this colour holds whichever way its edges round to pixels.
    EXPECT_TRUE(Near(title.GetPixel(400, 107), Color::FromBytes(255, 211, 81)));

    StepUntilActive("Map");
    StepSeconds(1);  // the fade back in
    auto* message = FindObjectOfType<Nilo::GenericPopup>(true);
    ASSERT_NE(message, nullptr);
    message->Open("Check back later", "New levels are on their way", "Okay", "check_back_later", nullptr,
                  true);
    StepSeconds(1.2);
    Bitmap hub = host().RenderFrame();
    // The map's sandy path under the dark backdrop; the popup frame's lavender panel and its green
    // button.
    EXPECT_TRUE(Near(hub.GetPixel(150, 360), Dimmed(Color::FromBytes(245, 220, 175), 0.8f)));
    EXPECT_TRUE(Near(hub.GetPixel(320, 380), Color::FromBytes(138, 113, 223)));
    EXPECT_TRUE(Near(hub.GetPixel(520, 213), Color::FromBytes(147, 223, 103)));
}

}  // namespace
