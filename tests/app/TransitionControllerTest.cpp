/*
 * Drives the scene fader through its kinds of transition: additive loads, single loads, quick
 * transitions and a bare change of overlay. The fixture starts on a small map scene with one
 * button and then creates the fader. Each test makes a request, steps a stretch of time and
 * compares the overlay, the loaded scenes and the log of callbacks. The stretches are chosen to
 * land on either side of a fade's or load's end, so changing a duration in the fader can break
 * several tests at once.
 */
#include <string>
#include <vector>

#include "app/TransitionController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;
using Nilo::TransitionController;

class TransitionControllerTest : public testing_support::EngineTest {
protected:
    TransitionControllerTest() {
        SceneManager::Register("Boot", [](Scene) {});
        SceneManager::Register("Map", [](Scene) {
            auto* canvas = Nilo::UiBuild::RootCanvas("MapCanvas", 0);
            Nilo::UiBuild::PushButton(canvas->gameObject(), "Play", "ui/button_green", {}, {300, 120});
        });
        SceneManager::Register("Word", [](Scene) { GameObject::Create("WordBoard"); });
        SceneManager::LoadScene("Map");
        // Lets the map arrive before the fader exists, so the tests begin with the map active and
        // no transition under way.
        Step();
        fader = TransitionController::Create();
        Step();
    }

    bool active() const { return fader->gameObject()->activeSelf(); }
    // activeInHierarchy also takes switched-off parents into account, so hiding the overlay's own
    // object or one above it both read as not shown. active() looks only at the fader's own
    // switch.
    bool overlayShown() const { return fader->_Fade->gameObject()->activeInHierarchy(); }
    float overlayAlpha() const { return fader->_Fade->alpha(); }
    bool mapTappable() const { return ui.IsTappable("MapCanvas/Play"); }
    int loadedScenesNamed(const std::string& name) const {
        int n = 0;
        // The comparison adds 0 or 1, so a scene loaded twice by mistake shows up as 2.
        for (int i = 0; i < SceneManager::sceneCount(); ++i) n += SceneManager::GetSceneAt(i).name() == name;
        return n;
    }

    TransitionController* fader;
    testing_support::UiDriver ui{host()};
    // Callbacks append here as they run, so one comparison checks which ran, how often and in what
    // order.
    std::vector<std::string> calls;
};

TEST_F(TransitionControllerTest, StartsHiddenAndKeptAcrossLoads) {
    EXPECT_EQ(TransitionController::inst.get(), fader);
    EXPECT_FALSE(active());
    SceneManager::LoadScene("Word");
    StepFrames(2);
    EXPECT_TRUE(TransitionController::inst);
}

TEST_F(TransitionControllerTest, AnAdditiveLoadFadesLoadsThenMakesTheSceneActiveAndFadesBack) {
    fader->LoadSceneAdditive(
        "Word", [this] { calls.push_back("faded"); },
        [this] { calls.push_back("loaded while " + TransitionController::LoadedScene() + " is active"); });
    EXPECT_TRUE(active());
    EXPECT_TRUE(overlayShown());
    EXPECT_FALSE(mapTappable());  // the overlay takes taps from the first moment

    StepSeconds(0.8);
    EXPECT_FLOAT_EQ(overlayAlpha(), 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"faded"}));
    EXPECT_EQ(loadedScenesNamed("Word"), 0);

    StepSeconds(0.3);
    // The text was built inside the callback, so it records that Map was still active then; Word
    // becomes active only afterwards.
    EXPECT_EQ(calls, (std::vector<std::string>{"faded", "loaded while Map is active"}));
    EXPECT_EQ(TransitionController::LoadedScene(), "Word");
    EXPECT_EQ(loadedScenesNamed("Map"), 1);
    EXPECT_TRUE(overlayShown());

    StepSeconds(0.9);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(mapTappable());
    EXPECT_FALSE(fader->isLoading());
}

TEST_F(TransitionControllerTest, AnAdditiveLoadOfTheActiveSceneDoesNothing) {
    fader->LoadSceneAdditive(
        "Map", [this] { calls.push_back("faded"); }, [this] { calls.push_back("loaded"); });
    // As long as the whole additive load in the test above, 0.8 + 0.3 + 0.9 seconds, so a late
    // start would be noticed too.
    StepSeconds(2);
    EXPECT_FALSE(active());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(loadedScenesNamed("Map"), 1);
}

TEST_F(TransitionControllerTest, AMissingSceneIsRefusedBeforeTheFadeAndTheNextLoadWorks) {
    fader->LoadSceneAdditive(
        "Nowhere", [this] { calls.push_back("faded"); }, [this] { calls.push_back("loaded"); });
    // The refusal is logged during the call itself, before any frame is stepped.
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_FALSE(active());
    StepSeconds(2.5);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(mapTappable());

    // Shows that the refusal left no loading state behind to block later requests, and that the
    // first callback may be null.
    fader->LoadSceneAdditive("Word", nullptr, [this] { calls.push_back("loaded"); });
    StepSeconds(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded"}));
    EXPECT_EQ(TransitionController::LoadedScene(), "Word");
}

TEST_F(TransitionControllerTest, ASecondRequestWhileALoadIsOnItsWayIsRefused) {
    fader->LoadSceneAdditive("Word", nullptr, [this] { calls.push_back("first"); });
    StepSeconds(0.9);
    fader->LoadSceneAdditive("Word", nullptr, [this] { calls.push_back("second"); });
    fader->LoadScene("Map", true, [this] { calls.push_back("third"); });
    StepSeconds(3);
    // Refused requests are dropped along with their callbacks, not queued: three seconds later
    // neither has run.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(loadedScenesNamed("Word"), 1);
    EXPECT_EQ(loadedScenesNamed("Map"), 1);
    EXPECT_FALSE(overlayShown());
}

TEST_F(TransitionControllerTest, ASingleLoadStartsAfterOneAndThreeQuarterSecondsAndForceReloads) {
    // Map is already active, so without force the request is ignored and its callback never
    // reaches the log.
    fader->LoadScene("Map", false, [this] { calls.push_back("not forced"); });
    EXPECT_FALSE(active());

    // A Ref turns false when its object is destroyed, which tells the old map from the rebuilt one
    // of the same name.
    Ref<GameObject> oldMap = ui.Find("MapCanvas");
    fader->LoadScene("Map", true, [this] { calls.push_back("reloaded"); });
    // 1.7 seconds stops just short of the 1.75 second start, and the further 0.1 passes it at 1.8.
    StepSeconds(1.7);
    EXPECT_TRUE(oldMap);
    StepSeconds(0.1);
    EXPECT_FALSE(oldMap);
    EXPECT_NE(ui.Find("MapCanvas"), nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"reloaded"}));
    StepSeconds(0.9);
    EXPECT_FALSE(overlayShown());
}

TEST_F(TransitionControllerTest, AQuickTransitionHidesAnUnloadAndLeavesTheFaderInactive) {
    fader->LoadSceneAdditive("Word");
    StepSeconds(2.5);
    ASSERT_EQ(TransitionController::LoadedScene(), "Word");

    fader->ShowQuickTransition([this] {
        // The cast cuts off fractions, so 100 needs a full alpha of 1; 0.999 would be logged as
        // 99.
        calls.push_back("opaque at " + std::to_string(static_cast<int>(overlayAlpha() * 100)));
        SceneManager::UnloadSceneAsync("Word");
    });
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"opaque at 100"}));
    EXPECT_TRUE(overlayShown());
    StepSeconds(0.5);
    EXPECT_FALSE(active());
    EXPECT_EQ(loadedScenesNamed("Word"), 0);
    // Word was the active scene, so its unloading has to hand that role back to Map.
    EXPECT_EQ(TransitionController::LoadedScene(), "Map");

    fader->ShowTransitionChange();
    EXPECT_TRUE(active());
    EXPECT_TRUE(overlayShown());
}

TEST_F(TransitionControllerTest, ASupersededQuickTransitionStillRunsItsCallback) {
    fader->ShowQuickTransition([this] { calls.push_back("back to the map"); });
    StepSeconds(0.2);
    fader->ShowQuickTransition([this] { calls.push_back("selector"); });
    // No frame passes after the second request, so the first callback must have run by the time
    // that call returns.
    EXPECT_EQ(calls, (std::vector<std::string>{"back to the map"}));
    StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"back to the map", "selector"}));
    EXPECT_FALSE(active());
}

TEST_F(TransitionControllerTest, AQuickTransitionDuringALoadWaitsForItsOverlayAndKeepsTheLoadAlive) {
    fader->LoadSceneAdditive("Word", nullptr, [this] { calls.push_back("loaded"); });
    StepSeconds(0.3);
    // At 0.3 seconds the load's overlay is still on its way to black. The quick callback shares
    // that overlay and runs by 0.8 seconds, ahead of the load's own callback, which follows by
    // 1.3.
    fader->ShowQuickTransition([this] { calls.push_back("quick"); });
    EXPECT_TRUE(calls.empty());
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"quick"}));
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"quick", "loaded"}));
    EXPECT_EQ(TransitionController::LoadedScene(), "Word");
}

TEST_F(TransitionControllerTest, FadesFinishAtTimeScaleZero) {
    // Scaled time stands still from here on, so the fades can finish only if they run on unscaled
    // time.
    Time::SetTimeScale(0);
    fader->ShowQuickTransition([this] { calls.push_back("quick"); });
    StepSeconds(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"quick"}));
    EXPECT_FALSE(active());

    Time::SetTimeScale(0);
    fader->ShowTransitionChange([this] { calls.push_back("opaque"); });
    StepSeconds(0.8);
    EXPECT_EQ(calls, (std::vector<std::string>{"quick", "opaque"}));
    // Loaded directly, not through the fader; the overlay that ShowTransitionChange left up still
    // has to clear within the next second.
    SceneManager::LoadScene("Word", LoadSceneMode::Additive);
    StepSeconds(1);
    EXPECT_FALSE(overlayShown());
}

TEST_F(TransitionControllerTest, LoadingTheBootSceneHidesTheOverlayAtOnce) {
    fader->ShowTransitionChange();
    StepSeconds(0.8);
    SceneManager::LoadScene("Boot");
    // A single frame is allowed, so a gradual fade back, which the other tests give up to 0.9
    // seconds, would fail here.
    Step();
    EXPECT_FALSE(overlayShown());
}

}  // namespace
