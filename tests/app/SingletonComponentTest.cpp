/*
 * Exercises how a singleton manager is found, lost and replaced, with one manager that keeps the
 * inherited creation hook and one whose hook does nothing. Where that hook is silent or has not
 * run, Instance can only succeed by looking for the manager itself.
 */
#include "app/SingletonComponent.h"

#include "support/EngineTest.h"

namespace {

class Manager : public Nilo::SingletonComponent<Manager> {};

// Replaces the creation hook without calling it, as the hub camera does.
class SilentManager : public Nilo::SingletonComponent<SilentManager> {
protected:
    void Awake() override {}
};

using SingletonComponentTest = testing_support::EngineTest;

TEST_F(SingletonComponentTest, InstanceFindsAnInactiveManagerNobodyRegistered) {
    auto* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    auto* manager = holder->AddComponent<SilentManager>();

    EXPECT_EQ(SilentManager::Instance().get(), manager);
    EXPECT_TRUE(SilentManager::Exists());
}

TEST_F(SingletonComponentTest, AfterDestructionTheNextCallSearchesAgain) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Manager>();
    ASSERT_EQ(Manager::Instance().get(), first);

    engine::Destroy(first->gameObject());
    // The destruction gets a frame to take effect before Exists is asked.
    Step();
    EXPECT_FALSE(Manager::Exists());

    auto* holder = engine::GameObject::Create("Second");
    holder->SetActive(false);
    auto* second = holder->AddComponent<Manager>();  // inactive: its creation hook has not run
    EXPECT_EQ(Manager::Instance().get(), second);
}

TEST_F(SingletonComponentTest, TheLaterOfTwoManagersWinsAndTheEarlierStaysAlive) {
    auto* first = engine::GameObject::Create("First")->AddComponent<Manager>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<Manager>();

    EXPECT_EQ(Manager::Instance().get(), second);
    // Gives a delayed destruction of the earlier manager a frame to happen, so that the two checks
    // below would notice it.
    Step();
    EXPECT_NE(engine::GameObject::FindByName("First"), nullptr);
    EXPECT_TRUE(first->isActiveAndEnabled());
}

TEST_F(SingletonComponentTest, NothingFoundIsAbsentUntilAManagerAppears) {
    // Asking too early must not settle the answer: the same lookup has to succeed once a manager
    // has been added.
    EXPECT_FALSE(SilentManager::Exists());
    auto* manager = engine::GameObject::Create("Late")->AddComponent<SilentManager>();
    EXPECT_EQ(SilentManager::Instance().get(), manager);
}

}  // namespace
