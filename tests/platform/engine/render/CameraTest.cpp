/*
 * Checks the camera's mapping between world units and screen pixels, and which camera counts as
 * the main one. Each point is converted to the screen and back, so both directions must agree for
 * full, half-width and half-height viewports. The other tests change the screen size, or switch
 * cameras off one by one and watch the choice fall back.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/PictureTestSupport.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

using CameraTest = testing_support::EngineTest;

TEST_F(CameraTest, ConvertsBetweenWorldAndScreen) {
    auto* camera = picture_test::MakeCamera();
    camera->transform().localPosition = {10, -2, -10};
    // The viewport is in fractions of the screen. In the second case the point is 1 right of and 2
    // above the camera: 640 + 72 = 712 and 360 + 144 = 504. At half the height a unit is 36 px, so
    // 1 to the right gives 676.
    struct Case {
        Rect viewport;
        Vec3 world;
        Vec2 screen;
    };
    // 1280x720: a full-screen camera of size 5 has 72 px a unit; the right half keeps the height.
    const Case cases[] = {
        {{0, 0, 1, 1}, {10, -2, 0}, {640, 360}},
        {{0, 0, 1, 1}, {11, 0, 0}, {712, 504}},
        {{0, 0, 1, 1}, {10 - 640.0f / 72, -2 - 5, 0}, {0, 0}},
        {{0.5f, 0, 0.5f, 1}, {10, -2, 0}, {960, 360}},
        {{0, 0, 1, 0.5f}, {11, -2, 0}, {640 + 36, 180}},
    };
    for (const auto& c : cases) {
        camera->rect = c.viewport;
        Vec3 s = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.viewport.x << "," << c.viewport.height;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.viewport.x << "," << c.viewport.height;
        // The z is the distance from the camera, which stands at -10 while the points lie at 0;
        // passing 10 back in recovers z = 0.
        EXPECT_NEAR(s.z, 10, 1e-4);
        Vec3 back = camera->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
        EXPECT_NEAR(back.x, c.world.x, 1e-3);
        EXPECT_NEAR(back.y, c.world.y, 1e-3);
        EXPECT_NEAR(back.z, 0, 1e-4);
    }
}

TEST_F(CameraTest, FollowsTheScreenSize) {
    auto* camera = picture_test::MakeCamera();
    EXPECT_NEAR(camera->viewRect().width, 10 * 1280.0f / 720, 1e-3);
    Screen::Set(1000, 500);
    EXPECT_NEAR(camera->viewRect().width, 20, 1e-3);
    // 1000 px over 20 units is 50 px a unit, so 1 right of the middle is 500 + 50.
    EXPECT_NEAR(camera->WorldToScreenPoint({1, 0, 0}).x, 550, 1e-3);
    // The screen size is set through a static call, so it is put back for the tests that follow.
    Screen::Set(1280, 720);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCamera) {
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    // With no tagged camera around, an enabled untagged one serves as main.
    EXPECT_EQ(Camera::main(), other);
    auto* tagged = picture_test::MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
