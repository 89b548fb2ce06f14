// The hub map's camera on a map of known size: where it may go, how far it zooms, when a press is
// a tap and when a drag, its glides and its object-look mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hub/map/MapDragCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/system/Log.h"
#include "support/EngineTest.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Nilo::MapDragCamera;

constexpr float kAspect = 1280.0f / 720.0f;

class MapCameraTest : public testing_support::EngineTest {
protected:
    // A map of 40 x 20 units about the origin, unless a test builds its own; the camera at 10
    // units in front of it with a size of 5.
    void Build(Vec2 mapSize = {40, 20}, bool withMap = true) {
        if (withMap) {
            GameObject* world = GameObject::Create("World");
            world->tag = "Boundary";
            world->AddComponent<engine::SpriteRenderer>()->sprite =
                engine::Sprite::Make("test_map", mapSize * 100.0f);
        }
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform.localPosition = {0, 0, -10};
        camera = object->AddComponent<Camera>();
        camera->orthographicSize = 5;
        drag = object->AddComponent<MapDragCamera>();
        Step();
    }
    Vec3 At() const { return camera->transform().position(); }
    // The world point under a screen point.
    Vec2 WorldUnder(Vec2 screen) const { return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy(); }

    Camera* camera = nullptr;
    MapDragCamera* drag = nullptr;
    engine::LogCapture log;
};

struct ClampCase {
    const char* name;
    Vec3 target;
    float size;
    bool objectLook;
    bool ignoreObjectLook;
    Vec2 expected;
};

TEST_F(MapCameraTest, TheViewStaysOnTheMapAndAViewLargerThanTheMapSitsAtItsLowerLeft) {
    Build();
    const float hw = 5 * kAspect;  // the half width of the view at size 5
    const ClampCase cases[] = {
        {"inside", {3, 2, 0}, 5, false, false, {3, 2}},
        {"past the right edge", {30, 0, 0}, 5, false, false, {20 - hw, 0}},
        {"past the lower left corner", {-30, -30, 0}, 5, false, false, {-20 + hw, -5}},
        {"past the top", {0, 30, 0}, 5, false, false, {0, 5}},
        {"narrower: a smaller size reaches further", {30, 30, 0}, 4, false, false, {20 - 4 * kAspect, 6}},
        {"a view larger than the map", {0, 0, 0}, 12, false, false, {-20 + 12 * kAspect, -10 + 12}},
        {"larger, from anywhere", {-50, 50, 0}, 12, false, false, {-20 + 12 * kAspect, -10 + 12}},
        {"object look leaves room on the left", {-30, 0, 0}, 5, true, false, {-20 + hw - hw / 1.25f, 0}},
        {"object look ignored", {-30, 0, 0}, 5, true, true, {-20 + hw, 0}},
        {"object look keeps the right edge", {30, 0, 0}, 5, true, false, {20 - hw, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag->inObjLook = c.objectLook;
        const Vec3 clamped = drag->ClampCamera(c.target, c.size, c.ignoreObjectLook);
        EXPECT_NEAR(clamped.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(clamped.y, c.expected.y, 1e-4f);
        EXPECT_FLOAT_EQ(clamped.z, -10) << "the camera keeps its depth";
    }
    drag->inObjLook = false;
    camera->orthographicSize = 6;
    EXPECT_NEAR(drag->ClampCamera({30, 0, 0}, -1, false).x, 20 - 6 * kAspect, 1e-4f)
        << "a negative size: the camera's";
}

struct FitCase {
    const char* name;
    Vec2 map;
    float fit;
    float zoomedOut;
};

TEST_F(MapCameraTest, TheFitAndZoomedOutSizesFollowTheMapsShape) {
    const FitCase cases[] = {
        // Wider than the screen: the height limits.
        {"wide map", {40, 20}, 10, (20 - 0.5129f) / 2},
        // Narrower than the screen: the width does, W / 2 / aspect.
        {"narrow map", {30, 20}, 30 / 2 / kAspect, (30 - 0.329f) / 2 / kAspect},
    };
    Build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* map = GameObject::Create(c.name)->AddComponent<engine::SpriteRenderer>();
        map->sprite = engine::Sprite::Make(c.name, c.map * 100.0f);
        drag->SetRenderer(map);
        EXPECT_NEAR(drag->MapFitSize(), c.fit, 1e-4f);
        EXPECT_NEAR(drag->ZoomedOutSize(), c.zoomedOut, 1e-4f);
    }
}

TEST_F(MapCameraTest, APinchZoomsBetweenTheClosestAndTheFitKeepingThePointUnderThePointer) {
    Build();
    const Vec2 pointer{900, 500};
    host().PointerMove(pointer);
    Step();
    const Vec2 under = WorldUnder(pointer);

    host().Pinch(0.25f);  // fingers apart: closer
    Step();
    EXPECT_NEAR(camera->orthographicSize, 5 / 1.25f, 1e-4f);
    EXPECT_NEAR(WorldUnder(pointer).x, under.x, 1e-3f);
    EXPECT_NEAR(WorldUnder(pointer).y, under.y, 1e-3f);

    host().Pinch(3);  // far closer than allowed
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, MapDragCamera::kMaximumZoom);

    host().Pinch(-0.95f);  // far out: the map fits, no further
    Step();
    EXPECT_FLOAT_EQ(camera->orthographicSize, drag->MapFitSize());
    const Vec3 at = At();
    const Vec3 clamped = drag->ClampCamera(at, -1, false);
    EXPECT_FLOAT_EQ(at.x, clamped.x);
    EXPECT_FLOAT_EQ(at.y, clamped.y);
}

TEST_F(MapCameraTest, ASmallPressIsATapAndADragBlocksTapsForATenthOfASecond) {
    Build();
    // 72 pixels a unit at size 5 on a 720 pixel screen: 0.3 units is 21.6 pixels.
    host().PointerDown({640, 360});
    Step();
    host().PointerMove({655, 360});
    Step();
    EXPECT_FALSE(drag->isDragging) << "0.21 units";
    host().PointerUp({655, 360});
    Step();
    StepSeconds(0.2);

    const float startX = At().x;
    host().PointerDown({640, 360});
    Step();
    host().PointerMove({540, 360});
    Step();
    EXPECT_TRUE(drag->isDragging);
    EXPECT_NEAR(At().x, startX + 100 / 72.0f, 1e-3f) << "the map follows the pointer";
    host().PointerUp({540, 360});
    Step();
    StepSeconds(0.05);
    EXPECT_TRUE(drag->isDragging) << "a release right after a drag is no tap";
    StepSeconds(0.1);
    EXPECT_FALSE(drag->isDragging);
}

TEST_F(MapCameraTest, AGlideThatKeepsItsSizeIsClampedForThatSize) {
    Build();
    camera->orthographicSize = 6;
    drag->GotoPosition({100, 0, 0}, {}, -1, 0.5f, false);
    StepSeconds(0.7);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 6) << "the size stays";
    EXPECT_NEAR(At().x, 20 - 6 * kAspect, 1e-3f) << "and the view does not pass the map's edge";
    EXPECT_TRUE(drag->inObjLook);

    // With a zoom: the size between the closest zoom and the fit.
    drag->GotoPosition({0, 0, 0}, {}, 0.5f, 0.5f, true);
    StepSeconds(0.7);
    EXPECT_NEAR(camera->orthographicSize, 4 + 0.5f * (10 - 4), 1e-3f);
}

TEST_F(MapCameraTest, LeavingObjectLookSettlesTheCameraOnlyWhenItIsBelowTheMap) {
    Build();
    // Above the lower bound: at once.
    drag->inObjLook = true;
    camera->transform().SetPosition({0, 0, -10});
    drag->SetObjLook();
    EXPECT_FALSE(drag->inObjLook);

    // Below it (as a glide beside a panel may leave it): the camera rises first.
    drag->inObjLook = true;
    camera->transform().SetPosition({0, -9, -10});
    drag->SetObjLook();
    EXPECT_TRUE(drag->inObjLook);
    StepSeconds(0.35);
    EXPECT_NEAR(At().y, -5, 1e-3f);
    EXPECT_FALSE(drag->inObjLook);
}

TEST_F(MapCameraTest, WithoutAMapTheCameraKeepsItsPlaceAndDepthAndSaysSoOnce) {
    Build({}, false);
    camera->transform().SetPosition({3, 4, -10});
    const Vec3 clamped = drag->ClampCamera({7, 8, 0}, 5, false);
    EXPECT_EQ(clamped, (Vec3{7, 8, -10}));
    StepFrames(10);
    EXPECT_EQ(At(), (Vec3{3, 4, -10})) << "not dropped into the map's plane every frame";
    int said = 0;
    for (const auto& line : log.Lines(engine::LogLevel::Error))
        said += line.text.find("no map sprite") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
