#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/CanvasModule.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectMask2D.h"

using namespace engine;

namespace {

class RaycastTest : public ui_test::UiFixture {
protected:
    static std::vector<std::string> NamesUnder(Vec2 p) {
        std::vector<std::string> names;
        for (auto& hit : EventSystem::RaycastAll(p)) names.push_back(hit.gameObject->name);
        return names;
    }
    static std::vector<std::string> DrawOrder() {
        DrawList list;
        CanvasModule::Get().BuildDrawList(list);
        std::vector<std::string> names;
        for (auto& item : list) names.push_back(item.object->name);
        return names;
    }
};

// Two canvases over the screen centre: the later-sorted one is on top whatever the hierarchy says,
// and inside a canvas later siblings and children are on top of earlier ones.
TEST_F(RaycastTest, TopmostFollowsCanvasOrderThenHierarchy) {
    auto* front = MakeCanvas("Front", 5);
    auto* back = MakeCanvas("Back", 0);
    MakeImage("FrontPanel", front->gameObject(), {}, {100, 100});
    auto* backPanel = MakeImage("BackPanel", back->gameObject(), {}, {300, 300});
    MakeImage("BackChild", backPanel->gameObject(), {}, {50, 50});
    MakeImage("BackSibling", back->gameObject(), {100, 0}, {100, 100});

    Vec2 centre(640, 360);
    EXPECT_EQ(NamesUnder(centre), (std::vector<std::string>{"FrontPanel", "BackChild", "BackPanel"}));
    EXPECT_EQ(EventSystem::ObjectUnder({740, 360})->name, "BackSibling");
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"BackPanel", "BackChild", "BackSibling", "FrontPanel"}));

    // Raising the back canvas flips them.
    back->SetSortingOrder(10);
    EXPECT_EQ(EventSystem::ObjectUnder(centre)->name, "BackChild");

    // A nested canvas with its own order sorts among the canvases.
    auto* nested =
        MakeRect("Nested", front->gameObject(), {}, {10, 10})->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(20);
    MakeImage("Popup", nested->gameObject(), {}, {20, 20});
    EXPECT_EQ(EventSystem::ObjectUnder(centre)->name, "Popup");
    EXPECT_EQ(DrawOrder().back(), "Popup");
}

TEST_F(RaycastTest, CanvasGroupsAndMasksDecideWhatCanBeHit) {
    auto* canvas = MakeCanvas("Canvas");
    MakeImage("Under", canvas->gameObject(), {}, {400, 400});
    auto* overlay = MakeImage("Overlay", canvas->gameObject(), {}, {400, 400});
    auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
    auto* button = MakeImage("Button", overlay->gameObject(), {}, {40, 40});
    Vec2 centre(640, 360);
    EXPECT_EQ(EventSystem::ObjectUnder(centre)->name, "Button");

    group->SetBlocksRaycasts(false);
    EXPECT_EQ(NamesUnder(centre), std::vector<std::string>{"Under"})
        << "the group and all under it let taps through";

    // A child group that ignores its parents blocks again.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_EQ(EventSystem::ObjectUnder(centre)->name, "Button");

    // Fading does not stop raycasts, but the alpha reaches the draw list multiplied down the tree.
    group->SetAlpha(0.5f);
    own->SetIgnoreParentGroups(false);
    own->SetAlpha(0.5f);
    group->SetBlocksRaycasts(true);
    DrawList list;
    CanvasModule::Get().BuildDrawList(list);
    ASSERT_NE(list.FindByPath("Canvas/Overlay/Button"), nullptr);
    EXPECT_FLOAT_EQ(list.FindByPath("Canvas/Overlay/Button")->color.a, 0.25f);

    // A mask clips its children for taps and drawing alike.
    auto* viewport = MakeRect("Viewport", canvas->gameObject(), {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Row", viewport->gameObject(), {50, 0}, {200, 50});  // x 590..790, the mask ends at 690
    EXPECT_EQ(EventSystem::ObjectUnder({720, 360})->name, "Overlay") << "the row is clipped away there";
    EXPECT_EQ(EventSystem::ObjectUnder({680, 360})->name, "Row");
    CanvasModule::Get().BuildDrawList(list);
    const DrawItem* row = list.FindByPath("Canvas/Viewport/Row");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->clipped);
    EXPECT_EQ(row->clip, Rect(590, 310, 100, 100));
}

TEST_F(RaycastTest, ImageFillShapesItsTriangles) {
    auto* canvas = MakeCanvas("Canvas");
    auto* bar = MakeImage("Bar", canvas->gameObject(), {}, {200, 20});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    auto* clock = MakeImage("Clock", canvas->gameObject(), {300, 0}, {100, 100});
    clock->SetType(Image::Type::Filled);
    clock->SetFillAmount(0.5f);
    clock->SetFillOrigin(2);  // top
    DrawList list;
    CanvasModule::Get().BuildDrawList(list);
    const DrawItem& b = list[0];
    float maxX = 0;
    for (auto& v : b.vertices) maxX = std::max(maxX, v.position.x);
    EXPECT_FLOAT_EQ(maxX, 540 + 50);

    // Half a clockwise radial fill from the top covers the right half of the rect.
    const DrawItem& c = list[1];
    float area = 0;
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        Vec2 p = c.vertices[c.indices[i]].position, q = c.vertices[c.indices[i + 1]].position,
             r = c.vertices[c.indices[i + 2]].position;
        area += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        for (Vec2 v : {p, q, r}) EXPECT_GE(v.x, 940 - 0.01f);
    }
    EXPECT_NEAR(area, 5000, 1);
}

}  // namespace
