/*
 * Runs the program's start from the boot scene through the title to the hub, and checks when each
 * scene takes over. The fixture registers the scenes and requests the first one; the tests then
 * step frames and watch the active scene, the title's bar, the fade overlay and the login flag.
 * The hub may replace the title only when the account start-up has reported its end and the
 * overlay is black. A separate parameterized test covers the arithmetic of the bar without any
 * scene.
 */
#include <string>

#include "app/App.h"
#include "app/GameSetup.h"
#include "app/PreTitle.h"
#include "app/TitleAnimation.h"
#include "app/TransitionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "player/AccountController.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/PopupManager.h"

namespace {

using namespace engine;
using Nilo::TitleAnimation;
using Nilo::TransitionController;

class StartUpTest : public testing_support::EngineTest {
protected:
    StartUpTest() {
        // Registration comes before the load, which looks for the first scene among the registered
        // ones.
        Nilo::GameSetup::RegisterScenes();
        SceneManager::LoadScene(Nilo::GameSetup::FirstScene());
    }
    static std::string activeScene() { return SceneManager::GetActiveScene().name(); }
    // Null once the hub has replaced the title, so bar() may be called only while the title is
    // there.
    static TitleAnimation* title() { return FindObjectOfType<TitleAnimation>(); }
    static float bar() { return title()->_Slider->fillAmount(); }
    static bool overlayShown() {
        return TransitionController::inst->_Fade->gameObject()->activeInHierarchy();
    }
    // Steps until the active scene is `scene`; the frames it took.
    int FramesUntil(const std::string& scene, int limit = 1000) {
        int frames = 0;
        // Gives up after `limit` frames without failing, so a caller that depends on the scene has
        // to check it afterwards. A scene that is already active gives 0.
        while (activeScene() != scene && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(StartUpTest, TheBootSceneIsFirstAndHandsOverToTheTitleAfterTenFrames) {
    EXPECT_EQ(SceneManager::BuildIndexOf("Boot"), 0);
    EXPECT_EQ(SceneManager::BuildIndexOf("Title"), 1);
    for (const char* scene : {"Map", "Word", "Decoration", "Sling", "Lilypad", "TileMatch"})
        EXPECT_TRUE(SceneManager::IsRegistered(scene)) << scene;

    Step();
    ASSERT_EQ(activeScene(), "Boot");
    EXPECT_NE(FindObjectOfType<Nilo::PreTitle>(), nullptr);
    // The count leaves out the step above that brought up the boot scene.
    EXPECT_EQ(FramesUntil("Title"), Nilo::PreTitle::FramesBeforeTitle);
    // The kept objects came with the boot scene and stayed.
    EXPECT_TRUE(Nilo::App::inst);
    EXPECT_TRUE(TransitionController::inst);
    EXPECT_FALSE(TransitionController::inst->gameObject()->activeSelf());
}

TEST_F(StartUpTest, TheHubReplacesTheTitleBehindTheFadesOnceTheAccountHasLoaded) {
    FramesUntil("Title");
    EXPECT_EQ(Time::targetFrameRate(), TitleAnimation::TargetFrameRate);
    StepSeconds(0.2);
    // The hub is loading in the background, held at 0.9, while the account start-up works.
    EXPECT_EQ(activeScene(), "Title");
    EXPECT_FLOAT_EQ(bar(), 0.9f);
    EXPECT_FALSE(Nilo::App::isLoggedIn);
    // The popup manager serves as a sign of the hub: absent while the hub is held back, present at
    // the end of this test.
    EXPECT_EQ(PopupManager::Instance().get(), nullptr);

    // Stops on the frame that sets the flag; the limit turns a stalled start-up into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 600 && !Nilo::App::isLoggedIn; ++i) Step();
    ASSERT_TRUE(Nilo::App::isLoggedIn);
    Step();
    EXPECT_EQ(activeScene(), "Title");
    EXPECT_TRUE(overlayShown());
    EXPECT_GT(bar(), 0.9f);  // the account start-up moved the bar on
    StepSeconds(0.6);
    EXPECT_EQ(activeScene(), "Title");  // still fading to black

    // Together with the 0.6 seconds above this makes 0.85, so the swap has to fall between those
    // two times after the overlay was seen.
    StepSeconds(0.25);
    EXPECT_EQ(activeScene(), "Map");
    EXPECT_EQ(title(), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_TRUE(overlayShown());

    StepSeconds(0.9);
    EXPECT_FALSE(overlayShown());
    EXPECT_NE(PopupManager::Instance().get(), nullptr);
    EXPECT_TRUE(Nilo::AccountController::instance);  // its connectivity watch goes on
}

TEST_F(StartUpTest, TheHubReplacesTheTitleAtTheEndOfTheFrameTheFadeReachesBlack) {
    FramesUntil("Title");
    for (int i = 0; i < 600 && !Nilo::App::isLoggedIn; ++i) Step();
    ASSERT_TRUE(Nilo::App::isLoggedIn);
    auto alpha = [] { return TransitionController::inst->_Fade->alpha(); };
    // Alpha is read before each step, so every frame short of black must still show the title. The
    // step that brings alpha to 1 must also bring the map, because nothing is stepped between the
    // loop and the checks.
    for (int i = 0; i < 600 && alpha() < 1; ++i) {
        ASSERT_EQ(activeScene(), "Title") << "the hub waits for black";
        Step();
    }
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(activeScene(), "Map");
}

TEST_F(StartUpTest, TheTitleWaitsForAsLongAsTheAccountStartUpTakes) {
    FramesUntil("Title");
    // An account start-up that never ends.
    DestroyImmediate(Nilo::AccountController::instance->gameObject());
    StepSeconds(5);
    EXPECT_EQ(activeScene(), "Title");
    EXPECT_FLOAT_EQ(bar(), 0.9f);

    // Raised by hand in place of the destroyed controller: the event alone has to start the fade
    // and lead to the logged-in state checked at the end.
    Nilo::AccountController::OnEverythingLoaded.Raise();
    const double loaded = Time::unscaledTime();
    FramesUntil("Map");
    // The hub replaces the title at the end of the fade's last frame (the sum of the frames'
    // lengths may fall short of the fade's length by a rounding).
    EXPECT_GE(Time::unscaledTime() - loaded, TransitionController::FadeSeconds - 1e-6);
    EXPECT_LT(Time::unscaledTime() - loaded, TransitionController::FadeSeconds + 0.1);
    EXPECT_TRUE(Nilo::App::isLoggedIn);
}

// `add` chooses between raising `start` by `value` and raising it to `value`.
struct SliderCase {
    float start, value;
    bool add;
    float expected;
};

class TitleSliderTest : public testing_support::EngineTest,
                        public ::testing::WithParamInterface<SliderCase> {};

TEST_P(TitleSliderTest, OnlyRises) {
    // No frame is stepped in this test, so the values read back are those SetSliderVal itself
    // left.
    auto* title = GameObject::Create("Title")->AddComponent<TitleAnimation>();
    title->_Slider = GameObject::Create("Bar")->AddComponent<Image>();
    title->sliderVal = GetParam().start;
    title->SetSliderVal(GetParam().value, GetParam().add);
    EXPECT_NEAR(title->sliderVal, GetParam().expected, 1e-6);
    EXPECT_NEAR(title->_Slider->fillAmount(), std::min(GetParam().expected, 1.0f), 1e-6);
}

// Adding takes 0.9 to 0.95, but 0.02 + 0.05 = 0.07 and 0 + 0.05 = 0.05 both come out as 0.1, the
// floor for an add. Without `add`, a target of 0.5 leaves 0.7 alone and lifts 0.3.
INSTANTIATE_TEST_SUITE_P(Cases, TitleSliderTest,
                         ::testing::Values(SliderCase{0.9f, 0.05f, true, 0.95f},
                                           SliderCase{0.02f, 0.05f, true, 0.1f},
                                           SliderCase{0, 0.05f, true, 0.1f},
                                           SliderCase{0.7f, 0.5f, false, 0.7f},
                                           SliderCase{0.3f, 0.5f, false, 0.5f}));

}  // namespace
