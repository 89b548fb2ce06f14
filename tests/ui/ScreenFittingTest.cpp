/*
 * Checks the components that fit things to the screen: rectangles and positions picked by aspect
 * class, orthographic camera sizes, pictures limited by their parent or canvas, and world measures
 * taken from the main camera. Where the screen or the camera matters, it is set up first, because
 * many of these components read it as they wake. Others wait for the layout or a short delay, so
 * their tests step time before looking. Expected values are worked out by hand from the aspect
 * ratio.
 */
#include "app/Config.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/AspectPositioning.h"
#include "ui/AspectPositioningWorld.h"
#include "ui/AspectRectTransformSizing.h"
#include "ui/CameraAspectRatio.h"
#include "ui/CameraSizeSetter.h"
#include "ui/FullScreenSpriteStretch.h"
#include "ui/LimitImageSize.h"
#include "ui/LimitScreenHeight.h"
#include "ui/PositionAtBottom.h"
#include "ui/ScreenPositioning.h"
#include "ui/ScreenSize.h"
#include "ui/ScreenUICamera.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;
using Nilo::ExtensionMethods::AspectRatios;

class ScreenFittingTest : public testing_support::EngineTest {
protected:
    // The tag lets code that looks for the main camera find this one. A test that calls this in a
    // loop destroys the camera at the end of each round, so that two main cameras do not exist
    // side by side.
    Camera* MainCamera(int width, int height) {
        Screen::Set(width, height);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform.localPosition = {0, 0, -10};
        return go->AddComponent<Camera>();
    }
    // An inactive object, so the fields are in place before the component wakes.
    template <class T>
    static T* Pending(GameObject* parent = nullptr) {
        // The caller must switch the object on when its fields are set. Further components added
        // before that wake together with this one.
        GameObject* go = RectTransform::Create("Fitted", parent)->gameObject();
        go->SetActive(false);
        return go->AddComponent<T>();
    }
    // Returns the picture still inactive, so a fitting component can be added before it wakes. The
    // frame around it is active and gives the size to fit into; a null parent leaves the frame
    // outside any canvas.
    static Image* SpriteImage(GameObject* parent, Vec2 spriteSize, Vec2 parentSize) {
        auto* frame = RectTransform::Create("Frame", parent);
        frame->SetSizeDelta(parentSize);
        GameObject* go = RectTransform::Create("Picture", frame->gameObject())->gameObject();
        go->SetActive(false);
        auto* image = go->AddComponent<Image>();
        image->SetSprite(Sprite::Make("card", spriteSize));
        return image;
    }
};

TEST_F(ScreenFittingTest, SizesAndPositionsFollowTheAspectClassAndExtraWideKeepsTheAuthoredOnes) {
    struct Case {
        int width, height;
        Vec2 size, position;
    };
    // 1920 / 1080 = 1.78 picks the 16:9 entry and 1440 / 1080 = 1.33 the 4:3 one.
    const Case cases[] = {
        {1920, 1080, {16, 9}, {1, 1}},
        {1440, 1080, {4, 3}, {2, 2}},
        {2400, 1080, {50, 50}, {7, 7}},  // 2.22: extra wide, no entry
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Camera* camera = MainCamera(c.width, c.height);
        auto* sizing = Pending<AspectRectTransformSizing>();
        sizing->Sixteen9 = {16, 9};
        sizing->Four3 = {4, 3};
        auto* rect = RectTransform::Of(sizing->gameObject());
        // This size and the position set below are the authored values: the extra-wide row expects
        // them back untouched, the other rows expect them replaced.
        rect->SetSizeDelta({50, 50});
        auto* positioning = sizing->gameObject()->AddComponent<AspectPositioning>();
        positioning->Sixteen9 = {1, 1};
        positioning->Four3 = {2, 2};
        rect->SetAnchoredPosition({7, 7});
        sizing->gameObject()->SetActive(true);
        EXPECT_EQ(rect->sizeDelta(), c.size);
        EXPECT_EQ(rect->anchoredPosition(), c.position);
        DestroyImmediate(sizing->gameObject());
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(ScreenFittingTest, WorldPositionsHaveAnExtraWideEntryAndMayBeSetLater) {
    MainCamera(2400, 1080);
    auto* world = Pending<AspectPositioningWorld>();
    world->ExtraWide = {3, 4, 0};
    world->Sixteen9 = {1, 1, 0};
    // With this off, waking leaves the object at the origin. The entry for 2400 / 1080 = 2.22, the
    // extra-wide one, is applied for only when Set is called.
    world->_DoInstant = false;
    world->gameObject()->SetActive(true);
    EXPECT_EQ(world->transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(world->Set(), Vec3(3, 4, 0));

    // At 2.22 there is no lift. The position is taken on waking, so the 21:9 case needs a new
    // object made after the screen has changed.
    auto* lifted = GameObject::Create("Lifted")->AddComponent<ScreenPositioning>();
    EXPECT_EQ(lifted->transform().position(), Vec3(0, 0, 0));
    Screen::Set(2350, 1000);  // 2.35: 21:9
    auto* tall = GameObject::Create("Tall")->AddComponent<ScreenPositioning>();
    EXPECT_EQ(tall->transform().position(), Vec3(0, 0.95f, 0));
}

TEST_F(ScreenFittingTest, TheCameraSpansItsWidthInMetres) {
    struct Case {
        int width, height;
        float extraWide, size;
    };
    // The orthographic size is half the visible height, so it is the width in metres times height
    // / width, halved. Five metres at 1920 x 1080 give 5 * 0.5625 / 2 = 1.40625; at 2400 x 1080
    // six metres give 6 * 0.45 / 2 = 1.35 and five give 1.125.
    const Case cases[] = {
        {1920, 1080, 1, 5 * 1080.0f / 1920 * 0.5f},  // 1.40625
        {2400, 1080, 1, 6 * 1080.0f / 2400 * 0.5f},  // extra wide: one more metre first
        {2400, 1080, 0, 5 * 1080.0f / 2400 * 0.5f},
    };
    for (const Case& c : cases) {
        Camera* camera = MainCamera(c.width, c.height);
        auto* fit = Pending<CameraAspectRatio>();
        fit->_ExtraWide = c.extraWide;
        fit->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width << " " << c.extraWide;
        EXPECT_FLOAT_EQ(fit->_AspectTarget, c.size);
        // The camera stands at y 0, so the top edge of the visible world lies at the orthographic
        // size itself.
        EXPECT_NEAR(Nilo::Config::Screen::worldYTop, c.size, 1e-5);

        // No row expects 9, so finding the target size again proves that ResetPosition brought it
        // back. The return may take time, hence the 0.6 seconds.
        camera->orthographicSize = 9;
        fit->ResetPosition();
        StepSeconds(0.6);
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size);
        DestroyImmediate(fit->gameObject());
        DestroyImmediate(camera->gameObject());
    }
}

TEST_F(ScreenFittingTest, ACameraSizeSetterWithoutAnEntryFallsBackTo22) {
    MainCamera(1920, 1080);
    auto* setter = Pending<CameraSizeSetter>();
    // The setter sizes the camera on its own object, not the main camera made above.
    auto* own = setter->gameObject()->AddComponent<Camera>();
    setter->aspectRatioSettings = {{AspectRatios::Four3, 3}, {AspectRatios::Sixteen9, 7}};
    setter->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(own->orthographicSize, 7);

    Screen::Set(2400, 1080);
    // Its list of settings is left empty, so no aspect class can match: the size falls back to 22
    // and an error names the class that was looked for.
    auto* missing = Pending<CameraSizeSetter>();
    auto* other = missing->gameObject()->AddComponent<Camera>();
    missing->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(other->orthographicSize, 22);
    EXPECT_TRUE(log.Contains("CameraSizeSetter: No orthographic size defined for aspect ratio ExtraWide",
                             LogLevel::Error));

    // A main camera exists, but the setter does not borrow it; it logs an error with the name of
    // its object.
    GameObject::Create("NoCamera")->AddComponent<CameraSizeSetter>();
    EXPECT_TRUE(log.Contains("NoCamera", LogLevel::Error));
}

TEST_F(ScreenFittingTest, ImagesFitTheirParentOrKeepTheirOwnSize) {
    struct Case {
        Vec2 sprite, parent, size;
    };
    // A picture is only made smaller, by the lesser of the two ratios. 400 x 100 in 300 x 200
    // gives min(0.75, 2) = 0.75, so 300 x 75; 100 x 400 gives min(3, 0.5) = 0.5, so 50 x 200. The
    // first has room to grow and still keeps 100 x 100.
    const Case cases[] = {
        {{100, 100}, {300, 200}, {100, 100}},
        {{400, 100}, {300, 200}, {300, 75}},
        {{100, 400}, {300, 200}, {50, 200}},
    };
    for (const Case& c : cases) {
        Image* image = SpriteImage(nullptr, c.sprite, c.parent);
        image->gameObject()->AddComponent<LimitImageSize>();
        // Starts off centre, so that the zero position at the end shows the picture was moved as
        // well as sized.
        image->rectTransform()->SetAnchoredPosition({40, 40});
        image->gameObject()->SetActive(true);
        // The picture was given no size, so this is what its rectangle starts with. It equals the
        // fitted size of the first row, so only the other two rows can show a change.
        EXPECT_EQ(image->rectTransform()->sizeDelta(), Vec2(100, 100)) << "not before the layout settles";
        StepSeconds(0.05);
        EXPECT_EQ(image->rectTransform()->sizeDelta(), c.size) << c.sprite.x;
        EXPECT_EQ(image->rectTransform()->anchoredPosition(), Vec2(0, 0));
    }
}

TEST_F(ScreenFittingTest, AFullScreenPictureIsSizedInCanvasUnits) {
    Screen::Set(1280, 720);
    // The game's canvases are laid out for 1920 x 1080: one screen pixel is 1.5 canvas units.
    Canvas* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
    // Brings the canvas up to date with the 1280 x 720 screen before the pictures are measured in
    // its units.
    Canvas::ForceUpdateCanvases();
    Image* wide = SpriteImage(canvas->gameObject(), {200, 100}, {10, 10});
    wide->gameObject()->AddComponent<LimitScreenHeight>();
    wide->gameObject()->SetActive(true);
    Image* tall = SpriteImage(canvas->gameObject(), {100, 100}, {10, 10});
    tall->gameObject()->AddComponent<LimitScreenHeight>();
    tall->gameObject()->SetActive(true);
    // Without a sprite there are no proportions to fit, so a warning is all that is expected.
    auto* none = RectTransform::Create("Empty", canvas->gameObject())->gameObject();
    none->AddComponent<Image>();
    none->AddComponent<LimitScreenHeight>();
    Step();
    // The screen is 1280 * 1.5 = 1920 by 720 * 1.5 = 1080 units. The 2:1 picture fills the width
    // and is 960 high. A square one of that width would be 1920 high, over the limit, so the
    // height decides and it becomes 1080 x 1080.
    EXPECT_NEAR(wide->rectTransform()->sizeDelta().x, 1920, 1e-3);
    EXPECT_NEAR(wide->rectTransform()->sizeDelta().y, 960, 1e-3);
    EXPECT_NEAR(tall->rectTransform()->sizeDelta().x, 1080, 1e-3);
    EXPECT_NEAR(tall->rectTransform()->sizeDelta().y, 1080, 1e-3);
    EXPECT_TRUE(log.Contains("No sprite assigned to the Image component.", LogLevel::Warning));
}

TEST_F(ScreenFittingTest, WorldSizesComeFromACameraThatHasPanned) {
    Camera* camera = MainCamera(1280, 720);
    // Moved off the origin, so a measure that mistook the world position of a screen edge for a
    // length would come out wrong.
    camera->transform().localPosition = {30, -12, -10};
    EXPECT_NEAR(ScreenSize::GetScreenToWorldHeight(), 10, 1e-4);
    EXPECT_NEAR(ScreenSize::GetScreenToWorldWidth(), 10 * 1280.0f / 720, 1e-4);
    auto* stretch = GameObject::Create("Backdrop")->AddComponent<FullScreenSpriteStretch>();
    stretch->Stretch();
    EXPECT_NEAR(stretch->transform().localScale.x, 10 * 1280.0f / 720, 1e-4);

    auto* bottom = GameObject::Create("Ground")->AddComponent<PositionAtBottom>();
    // Can still be set on an active object, because the placing comes later: after one frame the
    // object has not moved, after 0.15 seconds more it has.
    bottom->yOffset = 0.5f;
    bottom->transform().localPosition = {0, 0, 3};
    Step();
    EXPECT_EQ(bottom->transform().position(), Vec3(0, 0, 3));
    StepSeconds(0.15);
    // x is the camera's 30; y is the camera's -12 less half the visible height, 5, plus the
    // offset, which makes -16.5; the object's own depth of 3 is kept.
    EXPECT_NEAR(bottom->transform().position().x, 30, 1e-4);
    EXPECT_NEAR(bottom->transform().position().y, -12 - 5 + 0.5f, 1e-4);
    EXPECT_NEAR(bottom->transform().position().z, 3, 1e-4);

    GameObject* ui = GameObject::Create("WorldUi");
    ui->SetActive(false);
    auto* canvas = ui->AddComponent<Canvas>();
    auto* uiCamera = ui->AddComponent<ScreenUICamera>();
    uiCamera->_SortingLayer = "Front";
    uiCamera->_SortingOrder = 12;
    ui->SetActive(true);
    // The canvas was given no camera, so waking must have filled in the main one along with the
    // layer and order.
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    EXPECT_EQ(canvas->sortingLayerName, "Front");
    EXPECT_EQ(canvas->sortingOrder(), 12);
}

}  // namespace
