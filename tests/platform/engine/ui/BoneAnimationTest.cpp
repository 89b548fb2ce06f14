// Keyed bone animations: animations read as data move child bones between keys, a finished
// animation says its name, and a loop turns.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/BoneAnimation.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

// The first two records are readable. "broken" has no duration and "bad key" has a word for its
// time. In "drop" the first key leaves out the rotation, and no key names x, which lets the tests
// check what happens to values that are not keyed.
constexpr const char* kAnimations = R"({
  "drop": {"duration": 2, "bones": {"Arm/Hand": [{"t": 0, "y": 0}, {"t": 1, "y": -100, "r": 20}, {"t": 2, "y": 0, "r": 0}]}},
  "spin": {"duration": 1, "bones": {"Arm": [{"t": 0, "r": 0, "s": 1}, {"t": 1, "r": 360, "s": 2}]}},
  "broken": {"bones": {}},
  "bad key": {"duration": 1, "bones": {"Arm": [{"t": "soon"}]}}
})";

class BoneAnimationTest : public testing_support::EngineTest {
protected:
    BoneAnimationTest() {
        // The bone paths in the data start below the object that carries the component: "Arm" is a
        // child of Claw and "Arm/Hand" a grandchild.
        GameObject* root = RectTransform::Create("Claw", nullptr)->gameObject();
        arm = RectTransform::Create("Arm", root);
        hand = RectTransform::Create("Hand", arm->gameObject());
        // An x other than zero, so that a hand left at its rest value can be told from one reset
        // to zero.
        hand->SetAnchoredPosition({5, 0});
        skeleton = root->AddComponent<BoneAnimation>();
        skeleton->animations = BoneAnimation::ReadAnimations(kAnimations, "test");
        // Subscribed first, before any listener a test adds, so the list records names from the
        // very first animation.
        skeleton->Complete.SubscribeForever([this](const std::string& name) { completed.push_back(name); });
    }
    RectTransform* arm;
    RectTransform* hand;
    BoneAnimation* skeleton;
    std::vector<std::string> completed;
};

TEST_F(BoneAnimationTest, ABrokenRecordIsLoggedAndTheOthersStay) {
    ASSERT_EQ(skeleton->animations.size(), 2u);
    EXPECT_EQ(skeleton->animations[0].name, "drop");
    EXPECT_EQ(skeleton->animations[1].name, "spin");
    EXPECT_TRUE(log.Contains("\"broken\" of test cannot be read"));
    EXPECT_TRUE(log.Contains("\"bad key\" of test cannot be read"));
    // Valid JSON of the wrong shape, an array where an object is expected, gives an empty result.
    EXPECT_TRUE(BoneAnimation::ReadAnimations("[1, 2]", "list").empty());
    // An unknown name is refused and leaves the track empty, which reads back as an empty name.
    EXPECT_FALSE(skeleton->SetAnimation(0, "wave", false));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
}

TEST_F(BoneAnimationTest, BonesMoveBetweenKeysAndTheEndIsToldOnce) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "drop", false));
    struct Sample {
        double at;  // seconds since the start
        float y, rotation, x;
    };
    // No key moves the hand's x: it keeps its rest value; the first key has no rotation: rest (0) there.
    const Sample samples[] = {{0.5, -50, 10, 5}, {1.5, -50, 10, 5}, {2.5, 0, 0, 5}};
    // Samples are given as absolute times but the clock is moved by differences: 0.5, then 1, then
    // 1.
    double now = 0;
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.at);
        StepSeconds(sample.at - now);
        now = sample.at;
        // At 0.5 the hand is halfway from 0 to -100, at 1.5 halfway back, and at 2.5 it holds the
        // last key. The hand moves 100 units a second, so a tolerance of 2 allows for 0.02 seconds
        // of timing error.
        EXPECT_NEAR(hand->anchoredPosition().y, sample.y, 2);
        EXPECT_NEAR(hand->gameObject()->transform.localEulerZ, sample.rotation, 0.5);
        EXPECT_FLOAT_EQ(hand->anchoredPosition().x, sample.x);
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"drop"}));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "");
    StepSeconds(1);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(BoneAnimationTest, ALoopTellsEveryTurnAndANewAnimationReplacesTheTracksOld) {
    ASSERT_TRUE(skeleton->SetAnimation(0, "spin", true));
    // Two whole turns of one second and half of a third: two names are told, and the scale is 1 +
    // (2 - 1) * 0.5 = 1.5.
    StepSeconds(2.5);
    EXPECT_EQ(completed, (std::vector<std::string>{"spin", "spin"}));
    EXPECT_EQ(skeleton->CurrentAnimation(0), "spin");
    EXPECT_NEAR(arm->gameObject()->transform.localScale.x, 1.5, 0.05);
    // A listener that starts the next animation from the end of this one.
    skeleton->Complete.SubscribeForever([this](const std::string& name) {
        // Starts an animation on the same track from inside the Complete call, so the ending of
        // "drop" must not clear what was just set.
        if (name == "drop") skeleton->SetAnimation(0, "spin", true);
    });
    ASSERT_TRUE(skeleton->SetAnimation(0, "drop", false));
    // "drop" ends at 2, so the new "spin" has run about 0.1 of its one second and has told no turn
    // yet; "drop" is still the last name.
    StepSeconds(2.1);
    EXPECT_EQ(skeleton->CurrentAnimation(0), "spin");
    EXPECT_EQ(completed.back(), "drop");
}

}  // namespace
