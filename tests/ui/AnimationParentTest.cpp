/*
 * Runs the popup and shop sheet animations on small hand-built canvases and checks where the
 * banner, the fade and the panel stand after given amounts of stepped time. Each fixture builds
 * its object hidden, hands the component its references and leaves the opening to the test: the
 * popup opens when its panel is activated, the sheet through Open(). The waits are matched to the
 * length of the animations, so a change of timing there has to be followed here.
 */
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/PopupAnimation.h"
#include "ui/ShopAnimation.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;
using Nilo::PopupAnimation;
using Nilo::ShopAnimation;

class PopupAnimationTest : public testing_support::EngineTest {
protected:
    PopupAnimationTest() {
        auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
        panel = Nilo::UiBuild::Fill(canvas->gameObject(), "Panel")->gameObject();
        // Hidden before the component is added, so that nothing opens until the references below
        // are set and a test activates the panel.
        panel->SetActive(false);
        auto* fade = Nilo::UiBuild::Cover(panel, "Fade", Color::black().WithAlpha(0));
        fadeButton = fade->gameObject()->AddComponent<Button>();
        fadeButton->SetEnabled(false);
        banner = Nilo::UiBuild::Rect(panel, "Banner", {}, {800, 500});
        animation = panel->AddComponent<PopupAnimation>();
        animation->_ObjToDeactivate = panel;
        animation->_Fade = fade;
        animation->_Banner = banner;
    }
    float bannerY() const { return banner->anchoredPosition().y; }

    GameObject* panel;
    Button* fadeButton;
    RectTransform* banner;
    PopupAnimation* animation;
};

TEST_F(PopupAnimationTest, EnablingDropsTheBannerInAndThenTheDimmedAreaBecomesTappable) {
    panel->SetActive(true);
    EXPECT_FLOAT_EQ(bannerY(), 1100);
    StepSeconds(0.5);
    EXPECT_FALSE(fadeButton->enabled());
    StepSeconds(0.6);
    EXPECT_NEAR(bannerY(), 30.68f, 1e-3);
    EXPECT_NEAR(animation->_Fade->alpha(), 0.8f, 1e-4);
    EXPECT_TRUE(fadeButton->enabled());
}

TEST_F(PopupAnimationTest, CloseTwiceRunsOneCloseAndHidesThePanel) {
    panel->SetActive(true);
    StepSeconds(1.1);
    animation->Close();
    StepSeconds(0.5);
    // The second call comes 0.5 s into the close. The panel must be hidden 1.05 s after the first
    // call, when a close restarted here would be only 0.55 s old.
    animation->Close();
    EXPECT_TRUE(animation->closing());
    StepSeconds(0.55);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(animation->closing());
    EXPECT_NEAR(animation->_Fade->alpha(), 0, 1e-4);
}

TEST_F(PopupAnimationTest, AClosedPanelWithDestroySetIsGone) {
    animation->_Destroy = true;
    // The Ref turns false once the object is destroyed, while the raw panel pointer could no
    // longer be asked anything.
    Ref<GameObject> alive(panel);
    panel->SetActive(true);
    StepSeconds(1.1);
    animation->Close();
    StepSeconds(1.1);
    EXPECT_FALSE(alive);
}

TEST_F(PopupAnimationTest, ReopeningWithinTheCloseKeepsThePanelOpen) {
    panel->SetActive(true);
    StepSeconds(1.1);
    animation->Close();
    StepSeconds(0.6);
    animation->Open();
    // Long enough for the interrupted close to have run out, so a panel that is still active shows
    // that the old close no longer hides it.
    StepSeconds(1.5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(bannerY(), 30.68f, 1e-3);
    EXPECT_NEAR(animation->_Fade->alpha(), 0.8f, 1e-4);

    animation->Close();  // and it still closes normally afterwards
    StepSeconds(1.1);
    EXPECT_FALSE(panel->activeSelf());
}

class ShopAnimationTest : public testing_support::EngineTest {
protected:
    ShopAnimationTest() {
        auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
        sheet = Nilo::UiBuild::Fill(canvas->gameObject(), "Shop")->gameObject();
        sheet->SetActive(false);
        banner = Nilo::UiBuild::Rect(sheet, "Sheet", {0, -442}, {1920, 880});
        animation = sheet->AddComponent<ShopAnimation>();
        animation->_ObjToDeactivate = sheet;
        animation->_Banner = banner;
    }
    GameObject* sheet;
    RectTransform* banner;
    ShopAnimation* animation;
};

TEST_F(ShopAnimationTest, ACloseWhileTheSheetSlidesUpIsIgnored) {
    animation->Open();
    StepSeconds(0.2);
    animation->Close();
    // The early Close is dropped, not kept for later: 0.6 s after Open the sheet rests at 0, and
    // it takes a new call to bring it down to -442.
    StepSeconds(0.4);
    EXPECT_TRUE(sheet->activeSelf());
    EXPECT_NEAR(banner->anchoredPosition().y, 0, 1e-3);

    animation->Close();
    StepSeconds(0.3);
    EXPECT_FALSE(sheet->activeSelf());
    EXPECT_NEAR(banner->anchoredPosition().y, -442, 1e-3);
    EXPECT_FALSE(animation->isClosing);
}

TEST_F(ShopAnimationTest, QuickCloseClosesAnOpenSheetAtOnceAndLeavesAHiddenOneAlone) {
    animation->QuickClose();
    EXPECT_FALSE(sheet->activeSelf());

    animation->Open();
    StepSeconds(0.6);
    // The odd x of 25 shows that QuickClose puts only y back to -442, and does so without a step
    // in between.
    banner->SetAnchoredPosition({25, 0});
    animation->QuickClose();
    EXPECT_FALSE(sheet->activeSelf());
    EXPECT_FLOAT_EQ(banner->anchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(banner->anchoredPosition().y, -442);
}

}  // namespace
