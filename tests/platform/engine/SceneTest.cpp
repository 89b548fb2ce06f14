/*
 * Loads and unloads scenes through SceneManager and checks what exists, which events fire and in
 * what order. The fixture registers a builder for each of three scenes, and each builder creates
 * one root object that writes its hook calls to a shared journal, while two subscriptions turn
 * load and unload notices into a list of events. Requests take effect during a later Step, so the
 * tests alternate a request with a Step before looking. A load can also be held by clearing
 * allowSceneActivation, and several tests follow when such a load activates after it is let go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/tween/DOVirtual.h"
#include "platform/engine/tween/Tween.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::HookRecorder;

namespace {

class SceneTest : public testing_support::EngineTest {
protected:
    // Shared with every HookRecorder the builders create, so hook calls from different scenes land
    // in one list and their order can be compared.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> events;
    // Declared after `events` and so destroyed before it; the callbacks write to that list through
    // `this`.
    Subscription loaded, unloaded;

    SceneTest() {
        for (const char* name : {"Title", "Map", "Word"}) {
            // The captured name points to a string literal, so it is still valid when the builder
            // runs in a later frame.
            SceneManager::Register(name, [this, name](Scene) {
                // "Title" becomes "TitleRoot", and the tests look roots up by that name.
                GameObject::Create(std::string(name) + "Root")->AddComponent<HookRecorder>(journal);
            });
        }
        loaded = SceneManager::sceneLoaded().Subscribe([this](Scene s, LoadSceneMode m) {
            events.push_back("loaded " + s.name() + (m == LoadSceneMode::Additive ? " additive" : ""));
        });
        // The untitled scene the engine starts with is not part of these stories.
        unloaded = SceneManager::sceneUnloaded().Subscribe([this](Scene s) {
            if (!s.name().empty()) events.push_back("unloaded " + s.name());
        });
    }
};

TEST_F(SceneTest, AdditiveLoadWithActivationHeldStopsAtNinetyPercent) {
    SceneManager::LoadScene("Title");
    Step();
    auto op = SceneManager::LoadSceneAsync("Map", LoadSceneMode::Additive);
    ASSERT_TRUE(op);
    // Must be set before the next Step, or the load would activate in it.
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.SubscribeForever([&](AsyncOperation*) { ++completions; });
    // The load is given more frames than it needs, to show that it waits at 0.9 for as long as it
    // is held.
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(GameObject::FindByName("MapRoot"), nullptr) << "held scenes have no objects yet";

    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(GameObject::FindByName("MapRoot"), nullptr);
    EXPECT_TRUE(SceneManager::GetSceneByName("Title").isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Title") << "an additive load keeps the active scene";
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Title", "loaded Map additive"}));
}

// Lets a held load go from inside a frame, as a title screen's loader does from its routine.
struct Releaser : Component {
    std::shared_ptr<AsyncOperation> op;
    int releasedIn = -1;
    std::string loadNow;
    void Update() override {
        // This comes before the early return because by then the held load is already let go. The
        // exchange empties the name, so the load is asked for once.
        if (!loadNow.empty()) SceneManager::LoadScene(std::exchange(loadNow, ""));
        // Once the load is let go nothing more happens here, so releasedIn keeps the frame of the
        // release.
        if (!op || op->allowSceneActivation) return;
        op->allowSceneActivation = true;
        releasedIn = Time::frameCount();
    }
};

TEST_F(SceneTest, AHeldLoadLetGoDuringAFrameActivatesAtThatFramesEnd) {
    auto op = SceneManager::LoadSceneAsync("Map", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    StepFrames(2);
    ASSERT_FALSE(op->isDone);
    auto* releaser = GameObject::Create("Releaser")->AddComponent<Releaser>();
    // Activating a Single load destroys the objects of the old scene, and the test still reads the
    // releaser afterwards.
    DontDestroyOnLoad(releaser->gameObject());
    releaser->op = op;
    Step();
    // Ties the release to the frame just stepped, so the next check really compares the release
    // and the activation within one frame.
    EXPECT_EQ(releaser->releasedIn, Time::frameCount());
    EXPECT_TRUE(op->isDone) << "no frame passes between letting go and the activation";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map");

    // Unlike the held load, this one has not begun when Update asks for it, so it needs a frame
    // more.
    releaser->loadNow = "Word";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map")
        << "a load asked for in a frame waits for the next";
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Word");
}

// Whatever lets a held load go during a frame, the load activates at the end of that frame: a
// tween's completion (as a fade that reaches black), a delayed call, a routine, an end-of-frame
// routine.
struct LetGoCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* from;
    // Must arrange the release for the next frame and never do it inside the call; the test
    // asserts this before it steps.
    std::function<void(Component& owner, std::shared_ptr<AsyncOperation> op)> letGoNextFrame;
};

void LetGo(const std::shared_ptr<AsyncOperation>& op) {
    op->allowSceneActivation = true;
}

class HeldLoadLetGoTest : public SceneTest, public ::testing::WithParamInterface<LetGoCase> {};

TEST_P(HeldLoadLetGoTest, ActivatesAtTheEndOfThatFrame) {
    auto op = SceneManager::LoadSceneAsync("Map", LoadSceneMode::Single);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    StepFrames(2);
    // The routines in the table run on this component, so it has to survive the load that replaces
    // its scene.
    auto* owner = GameObject::Create("Owner")->AddComponent<HookRecorder>(journal);
    DontDestroyOnLoad(owner->gameObject());
    GetParam().letGoNextFrame(*owner, op);
    ASSERT_FALSE(op->allowSceneActivation) << "not inside the call";
    Step();
    EXPECT_TRUE(op->allowSceneActivation) << "let go in this frame";
    EXPECT_TRUE(op->isDone) << "no frame passes between letting go and the activation";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map");
}

// Each case releases the load from a different point of the frame and expects the same result. The
// names read like From/HeldLoadLetGoTest.ActivatesAtTheEndOfThatFrame/Routine.
INSTANTIATE_TEST_SUITE_P(
    From, HeldLoadLetGoTest,
    ::testing::Values(LetGoCase{"TweenCompletion",
                                [](Component&, std::shared_ptr<AsyncOperation> op) {
                                    // One frame long: it completes in the next frame's tween phase.
                                    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f / 120)
                                        .SetUpdate(true)
                                        .OnComplete([op] { LetGo(op); });
                                }},
                      LetGoCase{"DelayedCall",
                                [](Component&, std::shared_ptr<AsyncOperation> op) {
                                    // A delay of 0 still does not fire inside the call; it waits
                                    // for the next frame.
                                    DOVirtual::DelayedCall(
                                        0, [op] { LetGo(op); }, true);
                                }},
                      LetGoCase{"Routine",
                                [](Component& owner, std::shared_ptr<AsyncOperation> op) {
                                    owner.StartRoutine([](std::shared_ptr<AsyncOperation> op) -> Routine {
                                        // Without this wait the release would happen inside
                                        // StartRoutine, which runs a routine at once up to its
                                        // first wait.
                                        co_await NextFrame();
                                        LetGo(op);
                                    }(op));
                                }},
                      LetGoCase{"EndOfFrameRoutine",
                                [](Component& owner, std::shared_ptr<AsyncOperation> op) {
                                    owner.StartRoutine([](std::shared_ptr<AsyncOperation> op) -> Routine {
                                        co_await NextFrame();
                                        // Both waits end in the same frame: the first moves the
                                        // routine into the next frame, the second to the end of
                                        // it, and the activation must still come after that.
                                        co_await EndOfFrame();
                                        LetGo(op);
                                    }(op));
                                }}),
    [](const ::testing::TestParamInfo<LetGoCase>& info) { return std::string(info.param.from); });

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsObjectsMarkedToStay) {
    SceneManager::LoadScene("Title");
    Step();
    auto* app = GameObject::Create("App");
    app->AddComponent<HookRecorder>(journal);
    // The object was created while Title was active and would otherwise go with that scene.
    DontDestroyOnLoad(app);
    SceneManager::LoadScene("Word");
    Step();
    EXPECT_EQ(GameObject::FindByName("TitleRoot"), nullptr);
    EXPECT_NE(GameObject::FindByName("App"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Word");
    // Title is gone, and keeping App alive adds nothing to the count.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // The old scene's objects went through their hooks before the new scene woke.
    auto& j = *journal;
    // Gives the index of the first matching entry, or the journal's size when there is none, so a
    // missing OnDestroy entry fails the comparison below.
    auto at = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(at("OnDestroy TitleRoot"), at("Awake WordRoot"));
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Title", "unloaded Title", "loaded Word"}));
}

TEST_F(SceneTest, UnloadDestroysEveryObjectOfTheScene) {
    SceneManager::LoadScene("Map");
    Step();
    SceneManager::LoadScene("Word", LoadSceneMode::Additive);
    Step();
    // Makes the scene about to be unloaded the active one, so the unload also has to choose a new
    // active scene.
    SceneManager::SetActiveScene(SceneManager::GetSceneByName("Word"));
    // A Ref tests false once its object is destroyed, whereas a plain pointer would dangle after
    // the unload.
    Ref<GameObject> root(GameObject::FindByName("WordRoot"));
    ASSERT_TRUE(root);
    auto op = SceneManager::UnloadSceneAsync("Word");
    ASSERT_TRUE(op);
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(root);
    EXPECT_FALSE(SceneManager::GetSceneByName("Word").isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Map")
        << "the active scene falls back to one still loaded";
}

TEST_F(SceneTest, LoadingAndUnloadingLeavesNoSceneRecordsBehind) {
    SceneManager::LoadScene("Map");
    Step();
    // Taken with Map already loaded, so the comparison sees only what the loop leaves behind.
    const std::size_t start = Engine::Current().SceneRecordCount();
    for (int i = 0; i < 1000; ++i) {
        SceneManager::LoadScene("Word", LoadSceneMode::Additive);
        // Each request needs its own frame: Word must be loaded before it can be unloaded, and
        // gone before it is loaded again.
        Step();
        SceneManager::UnloadSceneAsync("Word");
        Step();
    }
    // One record left behind per round would make this count 1000 higher than at the start.
    EXPECT_EQ(Engine::Current().SceneRecordCount(), start);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(events.back(), "unloaded Word") << "listeners still read the unloaded scene's name";
    journal->clear();
}

TEST_F(SceneTest, ABuilderWiresWhatItInstantiatesBeforeAnythingWakes) {
    struct Needy : Component {
        Ref<GameObject> _Target;
        bool sawTarget = false;
        // Remembers whether the target was already set when the component woke; looking later
        // could not tell the two orders apart.
        void Awake() override { sawTarget = static_cast<bool>(_Target); }
    };
    Prefab prefab = [](GameObject* parent) {
        auto* go = GameObject::Create("Needy", parent);
        go->AddComponent<Needy>();
        return go;
    };
    // Captures the prefab by reference, which holds because the builder runs in the Step below,
    // while the local still exists.
    SceneManager::Register("Built", [&](Scene) {
        GameObject* made = Instantiate(prefab);
        // The target is set after Instantiate has returned. Awake sees it only because waking is
        // put off until the builder ends.
        made->GetComponent<Needy>()->_Target = GameObject::Create("Target");
    });
    SceneManager::LoadScene("Built");
    Step();
    auto* needy = GameObject::FindByName("Needy");
    ASSERT_NE(needy, nullptr);
    EXPECT_TRUE(needy->GetComponent<Needy>()->sawTarget) << "Awake ran when the builder was done";
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
    // An unregistered name gives no operation to wait for, so callers have to check the result
    // before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
}

}  // namespace
