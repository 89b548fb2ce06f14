/*
 * Follows objects and components from creation to destruction and checks which hooks run, when,
 * and in what order. HookRecorder components write lines such as "Awake P" into a journal shared
 * with the fixture, and the tests step the engine and compare the lines. Pair builds the usual
 * parent and child, and Take hands over the lines so far and empties the journal. Other tests use
 * small components of their own to cover references, copies, self-destruction and hooks that
 * throw.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::HookRecorder;

namespace {

class LifecycleTest : public testing_support::EngineTest {
protected:
    // Shared with the recorders, so it is emptied in place and never replaced; a new vector here
    // would leave them writing into the old one.
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();

    // parent/child, each with a recorder; the child starts inactive when asked.
    Prefab Pair(bool childActive = true) {
        // Hooks wait until the whole tree is built: the tests see Awake for P and C before either
        // OnEnable, and a child switched off here has not woken. The lambda holds this, so it must
        // not outlive the fixture.
        return [this, childActive](GameObject* parent) {
            auto* p = GameObject::Create("P", parent);
            p->AddComponent<HookRecorder>(journal);
            auto* c = GameObject::Create("C", p);
            c->AddComponent<HookRecorder>(journal);
            c->SetActive(childActive);
            return p;
        };
    }
    std::vector<std::string> Take() {
        auto out = *journal;
        journal->clear();
        // Per-frame lines are dropped so that the number of steps does not change the result. A
        // rfind from position 0 matches only at the start of the line. Tests that care about
        // updates read the journal directly.
        std::erase_if(out, [](const std::string& s) {
            return s.rfind("Update", 0) == 0 || s.rfind("LateUpdate", 0) == 0;
        });
        return out;
    }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, HookOrderThroughInstantiateActivationAndDestruction) {
    GameObject* p = Instantiate(Pair());
    EXPECT_EQ(Take(), (Lines{"Awake P", "Awake C", "OnEnable P", "OnEnable C"}));

    Step();
    EXPECT_EQ(Take(), (Lines{"Start P", "Start C"}));

    // Switching acts at once, without a Step, and parent comes before child both ways. Start does
    // not run a second time after the switch back on.
    p->SetActive(false);
    EXPECT_EQ(Take(), (Lines{"OnDisable P", "OnDisable C"}));
    p->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"OnEnable P", "OnEnable C"}));

    Destroy(p);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the destroy phase";
    Step();
    EXPECT_EQ(Take(), (Lines{"OnDisable P", "OnDisable C", "OnDestroy P", "OnDestroy C"}));
}

TEST_F(LifecycleTest, InactiveChildWakesAtItsFirstActivation) {
    GameObject* p = Instantiate(Pair(false));
    EXPECT_EQ(Take(), (Lines{"Awake P", "OnEnable P"}));
    Step();
    // Throws away "Start P", so that the next lines belong to the child alone.
    Take();
    p->GetChild(0)->SetActive(true);
    EXPECT_EQ(Take(), (Lines{"Awake C", "OnEnable C"}));
    Step();
    EXPECT_EQ(Take(), (Lines{"Start C"}));

    // Destroying an object whose child never woke runs no OnDestroy for the child.
    auto* q = Instantiate(Pair(false));
    Take();
    // Acts without a Step. P was never started, yet it still gets OnDisable and OnDestroy, since
    // it had woken and been enabled.
    DestroyImmediate(q);
    EXPECT_EQ(Take(), (Lines{"OnDisable P", "OnDestroy P"}));
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndNotForObjectsMadeInUpdate) {
    struct Spawner : Component {
        std::shared_ptr<std::vector<std::string>> journal;
        bool spawned = false;
        void Update() override {
            // Spawns once only; without the flag the second frame would add another object and its
            // lines.
            if (spawned) return;
            spawned = true;
            auto* go = GameObject::Create("Late");
            go->AddComponent<HookRecorder>(journal);
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Spawner>();
    s->journal = journal;
    Step();
    // Read directly, as Take would hide an Update or LateUpdate that came too early. The new
    // object wakes in this frame but gets no LateUpdate, although that phase is still to come.
    EXPECT_EQ(*journal, (Lines{"Awake Late", "OnEnable Late"}));
    journal->clear();
    Step();
    EXPECT_EQ(*journal, (Lines{"Start Late", "Update Late", "LateUpdate Late"}));
}

TEST_F(LifecycleTest, RefsReadNullOnceTheTargetIsDestroyed) {
    GameObject* go = GameObject::Create("Target");
    auto* rec = go->AddComponent<HookRecorder>(journal);
    Ref<GameObject> objectRef(go);
    Ref<HookRecorder> componentRef(rec);
    // A reference to a derived type converts to one of its base and reads null together with it.
    Ref<Component> baseRef = componentRef;

    Destroy(go);
    EXPECT_TRUE(objectRef) << "still there until the destroy phase";
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_TRUE(objectRef.IsDestroyed());
    // IsDestroyed tells a target that is gone from one that was never set; both read as null.
    EXPECT_FALSE(Ref<GameObject>().IsDestroyed());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> go(GameObject::Create("Timed"));
    Destroy(go, 0.5);
    // 0.45 seconds fall short of the 0.5 asked for, and another 0.1 makes 0.55.
    StepSeconds(0.45);
    EXPECT_TRUE(go);
    StepSeconds(0.1);
    EXPECT_FALSE(go);
}

TEST_F(LifecycleTest, ComponentDestroyingItselfInItsOwnHookIsSafe) {
    struct SelfRemover : Component {
        void Update() override { engine::Destroy(this); }
        void OnDestroy() override { ++*destroyed; }
        std::shared_ptr<int> destroyed = std::make_shared<int>(0);
    };
    auto* go = GameObject::Create("Holder");
    auto* c = go->AddComponent<SelfRemover>();
    // This copy of the shared pointer keeps the count readable after the component that owns it is
    // gone.
    auto counter = c->destroyed;
    Step();
    // The second frame would raise the count to 2 if the component were still updated or destroyed
    // again.
    Step();
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(go->GetComponent<SelfRemover>(), nullptr);
}

TEST_F(LifecycleTest, InstantiatedCopyPointsIntoItselfAndWakesAsATree) {
    struct Holder : Component {
        Ref<GameObject> _Child;
        Ref<GameObject> _Outside;
        // Stays 0 if Awake never ran, and becomes 1 or -1 depending on whether the child reference
        // was already set when it did.
        int awakeSawChild = 0;
        void Awake() override { awakeSawChild = _Child ? 1 : -1; }
    };
    auto* outside = GameObject::Create("Outside");
    auto* original = GameObject::Create("Template");
    // Must come before Holder is added, so that the template does not wake and its awakeSawChild
    // stays 0.
    original->SetActive(false);
    auto* child = GameObject::Create("Child", original);
    auto* holder = original->AddComponent<Holder>();
    holder->_Child = child;
    holder->_Outside = outside;

    GameObject* copy = Instantiate(original);
    // Wakes the copy only now, when its references already point into its own tree, so its Awake
    // sees the child.
    copy->SetActive(true);
    auto* copied = copy->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->_Child.get(), copy->GetChild(0)) << "a reference inside the tree follows the copy";
    EXPECT_NE(copied->_Child.get(), child);
    EXPECT_EQ(copied->_Outside.get(), outside) << "a reference outside the tree stays";
    EXPECT_EQ(copied->awakeSawChild, 1);
    EXPECT_EQ(holder->awakeSawChild, 0) << "the inactive original never woke";
    EXPECT_NE(copy->GetInstanceID(), original->GetInstanceID());
    EXPECT_NE(copied->GetInstanceID(), holder->GetInstanceID());
    EXPECT_NE(copied->GetInstanceID(), copy->GetInstanceID());
    EXPECT_NE(Instantiate(original)->GetInstanceID(), Instantiate(original)->GetInstanceID())
        << "every copy is an object of its own";
}

TEST_F(LifecycleTest, FocusPauseAndQuitNoticesReachActiveComponents) {
    // C is inactive and never woke, so none of the notices below reaches it, nor does an
    // OnDestroy.
    Instantiate(Pair(false));
    Take();
    host().GoToBackground();
    host().ReturnFromBackground();
    EXPECT_EQ(Take(), (Lines{"Unfocus P", "Pause P", "Unpause P", "Focus P"}));
    // Quitting tears the objects down within the call: the notice comes first, then OnDisable and
    // OnDestroy, with no Step in between.
    host().Quit();
    EXPECT_EQ(Take(), (Lines{"Quit P", "OnDisable P", "OnDestroy P"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSeesInactiveObjectsOnlyWhenAsked) {
    auto* go = GameObject::Create("Hidden");
    go->AddComponent<HookRecorder>(journal);
    go->SetActive(false);
    EXPECT_EQ(FindObjectOfType<HookRecorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<HookRecorder>(true), nullptr);
    DontDestroyOnLoad(go);
    EXPECT_NE(FindObjectOfType<HookRecorder>(true), nullptr) << "kept objects are searched too";
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    // Created before Good, so its Update throws first and Good's line proves that the pass went
    // on.
    GameObject::Create("Bad")->AddComponent<Thrower>();
    GameObject::Create("Good")->AddComponent<HookRecorder>(journal);
    Step();
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_NE(std::find(journal->begin(), journal->end(), "Update Good"), journal->end());
}

}  // namespace
