/*
 * Checks which objects hear about a change in the object tree, and in what order. Watch subscribes
 * to one object and writes its name and the kind of change into heard, which each test compares
 * with the lines it expects. The fixture starts with two roots, A and B, and Item under A.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class HierarchyTest : public testing_support::EngineTest {
protected:
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Members are initialised in the order they are declared, so a must stay above item, which
    // takes it as parent.
    GameObject* item = GameObject::Create("Item", a);
    std::vector<std::string> heard;
    std::vector<Subscription> watches;

    void Watch(GameObject* go) {
        // The Subscription is kept in watches so that it outlives this call. The name is copied
        // now, so a line can be written without touching the object.
        watches.push_back(go->hierarchyChanged().Subscribe([this, name = go->name](HierarchyChange change) {
            heard.push_back(name + (change == HierarchyChange::Parent ? " parent" : " children"));
        }));
    }
};

TEST_F(HierarchyTest, EachTreeChangeIsToldToTheObjectsItConcerns) {
    using Heard = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void()> act;
        Heard expected;
    };
    // The cases form one sequence, each starting from the tree the last one left, so their order
    // matters. Item goes from A to B, to the roots and back to A; by the reordering it has two
    // younger siblings, so it really moves. The old parent is told first, then the new one, then
    // the object itself.
    const Case cases[] = {
        {"move to another parent", [&] { item->SetParent(b); }, {"A children", "B children", "Item parent"}},
        {"move to the scene's roots", [&] { item->SetParent(nullptr); }, {"B children", "Item parent"}},
        {"move under a parent again", [&] { item->SetParent(a, false); }, {"A children", "Item parent"}},
        {"the same parent again", [&] { item->SetParent(a); }, {}},
        {"a child made under it", [&] { GameObject::Create("Second", a); }, {"A children"}},
        {"a copy made under it", [&] { Instantiate(b, a); }, {"A children"}},
        {"a child reordered", [&] { item->SetAsLastSibling(); }, {"A children"}},
        {"a child turned off", [&] { item->SetActive(false); }, {"A children"}},
        {"a child turned on while its parent is off",
         [&] {
             a->SetActive(false);  // a root: no parent to tell
             item->SetActive(true);
         },
         {"A children"}},
        {"a child destroyed at the end of the frame",
         [&] {
             Destroy(item);
             EXPECT_TRUE(heard.empty()) << "still there until the frame ends";
             Step();
         },
         {"A children"}},
        {"a whole tree destroyed", [&] { DestroyImmediate(a); }, {}},
    };
    Watch(a);
    Watch(b);
    Watch(item);
    for (const Case& c : cases) {
        heard.clear();
        c.act();
        EXPECT_EQ(heard, c.expected) << c.what;
    }
}

TEST_F(HierarchyTest, AListenerSeesTheMoveFinishedAndMayMoveTheObjectOnAgain) {
    auto seen = item->hierarchyChanged().Subscribe([&](HierarchyChange change) {
        if (change != HierarchyChange::Parent) return;
        heard.push_back(item->parent()->name + " active " + (item->activeInHierarchy() ? "yes" : "no"));
        // This call raises the event again from inside the listener. The nested call finds A as
        // parent and stops there, which gives exactly two lines.
        if (item->parent() == b) item->SetParent(a);  // b refuses it
    });
    b->SetActive(false);
    item->SetParent(b);
    EXPECT_EQ(heard, (std::vector<std::string>{"B active no", "A active yes"}));
    EXPECT_EQ(item->parent(), a);
    EXPECT_EQ(a->childCount(), 1);
    EXPECT_EQ(b->childCount(), 0);
}

}  // namespace
