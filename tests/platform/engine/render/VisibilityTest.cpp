/*
 * Checks that a watched sprite renderer reports entering and leaving the cameras' view, and that
 * the screen's cutouts and orientation can be set and reset. The fixture's two subscriptions
 * append words to `journal`, so one string records both which notices came and in what order.
 * Visibility is worked out during Step; no test here renders a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class VisibilityTest : public testing_support::EngineTest {
protected:
    VisibilityTest() {
        camera = picture_test::MakeCamera();
        auto* go = GameObject::Create("Cloud");
        renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = picture_test::Solid("white", Color::white());
        // Watching and both subscriptions are in place before the first Step, so the very first
        // "seen" is recorded.
        renderer->WatchVisibility();
        shown = renderer->becameVisible.Subscribe([this] { journal += "seen "; });
        hidden = renderer->becameInvisible.Subscribe([this] { journal += "gone "; });
    }
    void MoveTo(float x) { renderer->transform().localPosition = {x, 0, 0}; }

    Ref<Camera> camera;
    Ref<SpriteRenderer> renderer;
    std::string journal;
    Subscription shown, hidden;
};

TEST_F(VisibilityTest, NoticesWhenARendererLeavesEveryCameraWithoutAPictureBeingDrawn) {
    Step();
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(journal, "seen ");

    // A second camera still sees it when the first no longer does.
    auto* right = GameObject::Create("Right")->AddComponent<Camera>();
    right->transform().localPosition = {40, 0, -10};
    // The new camera and the move fall between the same two steps, so the renderer passes from one
    // view to the other without a "gone".
    MoveTo(40);
    Step();
    EXPECT_EQ(journal, "seen ");
    right->SetEnabled(false);
    Step();
    EXPECT_EQ(journal, "seen gone ");
    EXPECT_FALSE(renderer->isVisible());
    // Nothing changed since the last step, so no second "gone" may follow: notices mark changes,
    // not states.
    Step();
    EXPECT_EQ(journal, "seen gone ");

    MoveTo(0);
    Step();
    renderer->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(journal, "seen gone seen gone ");
}

TEST_F(VisibilityTest, ANoticeMayDestroyTheRenderer) {
    Step();
    hidden = renderer->becameInvisible.Subscribe([this] { Destroy(renderer->gameObject()); });
    MoveTo(100);
    // The first step sends the notice, whose handler asks for the destruction; after the second
    // the Ref must read as empty.
    Step();
    Step();
    EXPECT_FALSE(renderer);
}

TEST(ScreenTest, CutoutsAndOrientationAreTheHostsToSet) {
    // Screen is set through static calls, so the test starts and ends with a reset to keep its
    // values from other tests.
    Screen::Reset();
    EXPECT_TRUE(Screen::cutouts().empty());
    EXPECT_EQ(Screen::orientation(), DeviceOrientation::LandscapeLeft);
    Screen::Set(2340, 1080);
    EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 2340, 1080));
    Screen::SetCutouts({Rect(0, 500, 80, 80)});
    Screen::SetOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(Screen::cutouts().size(), 1u);
    EXPECT_EQ(Screen::orientation(), DeviceOrientation::LandscapeRight);
    Screen::Reset();
    EXPECT_TRUE(Screen::cutouts().empty());
    EXPECT_EQ(Screen::width(), 1280);
}

}  // namespace
