/*
 * Starts tweens on live UI components, steps engine time by hand in quarter seconds and compares
 * what the components then report with values worked out from the elapsed share of the tween.
 * Linear easing is set wherever a middle value is checked, since only then is half the time half
 * the way. The fixture gives each test a panel with an image, a label and a slider below it. Later
 * tests cover what happens around a tween: changes made to the target meanwhile, a delay,
 * listeners, and destruction of the target.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/tween/TweenManager.h"
#include "platform/engine/tween/UiTweens.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// A power of two, so sums of steps are exact: four make exactly 1, the duration of the tweens
// here, which lets some tests compare floats without a tolerance.
constexpr double kQuarter = 0.25;

class UiTweensTest : public testing_support::EngineTest {
protected:
    // Must stay the first member: the initialisers below use it as parent, and members are
    // initialised in the order they are declared.
    RectTransform* panel = RectTransform::Create("Panel", nullptr);
    CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* image = RectTransform::Create("Image", panel->gameObject())->gameObject()->AddComponent<Image>();
    Text* label = RectTransform::Create("Label", panel->gameObject())->gameObject()->AddComponent<Text>();
    Slider* slider =
        RectTransform::Create("Slider", panel->gameObject())->gameObject()->AddComponent<Slider>();
};

TEST_F(UiTweensTest, EachShortcutPassesItsMiddleAndEndsOnItsValue) {
    struct Case {
        const char* name;
        std::function<TweenHandle()> start;
        std::function<float()> read;
        float end;
    };
    // The lambdas run only when the loop calls them, and the rows share one set of components, so
    // a row begins where an earlier one left off. "anchor" leaves the panel at (30, 40); "anchor
    // x" then passes (30 - 20) / 2 = 5, and "anchor y" passes (40 + 12) / 2 = 26.
    const Case cases[] = {
        {"fade image", [&] { return DOFade(*image, 0.25f, 1); }, [&] { return image->alpha(); }, 0.25f},
        {"colour text", [&] { return DOColor(*label, Color(0, 0, 1, 1), 1); },
         [&] { return label->color().r; }, 0},
        {"fade group", [&] { return DOFade(*group, 0.5f, 1); }, [&] { return group->alpha(); }, 0.5f},
        {"anchor",
         [&] {
             return DOAnchorPos(*panel, {30, 40}, 1);
         },
         [&] { return panel->anchoredPosition().y; }, 40},
        {"anchor x", [&] { return DOAnchorPosX(*panel, -20, 1); },
         [&] { return panel->anchoredPosition().x; }, -20},
        {"anchor y", [&] { return DOAnchorPosY(*panel, 12, 1); }, [&] { return panel->anchoredPosition().y; },
         12},
        {"size",
         [&] {
             return DOSizeDelta(*panel, {10, 300}, 1);
         },
         [&] { return panel->rect().height; }, 300},
        {"fill", [&] { return DOFillAmount(*image, 0.3f, 1); }, [&] { return image->fillAmount(); }, 0.3f},
        {"slider", [&] { return DOValue(*slider, 0.75f, 1); }, [&] { return slider->value(); }, 0.75f},
        {"material", [&] { return DOFloat(*image, "grey", 1, 1); },
         [&] { return image->material().GetFloat("grey"); }, 1},
    };
    for (const Case& c : cases) {
        // Has to be read before the tween starts, as the expected middle is halfway between this
        // value and the end.
        float from = c.read();
        c.start().SetEase(Ease::Linear);
        StepFrames(2, kQuarter);
        EXPECT_NEAR(c.read(), (from + c.end) / 2, 1e-4f) << c.name;
        // Five quarters in total, one more than the tween needs, so this also shows that the value
        // stays at its end.
        StepFrames(3, kQuarter);
        EXPECT_NEAR(c.read(), c.end, 1e-4f) << c.name;
    }
}

TEST_F(UiTweensTest, AFadeMovesOnlyTheAlphaOfAColourThatChangesOnTheWay) {
    image->SetColor(Color(1, 0, 0, 1));
    DOFade(*image, 0, 1).SetEase(Ease::Linear);
    Step(kQuarter);
    image->SetColor(Color(0, 1, 0, 1));  // recoloured while it fades
    Step(kQuarter);
    // Alpha is 0.5, halfway from the 1 it had at the start, although the recolouring put it back
    // to 1 on the way. Red and green come from the new colour.
    EXPECT_EQ(image->color(), Color(0, 1, 0, 0.5f));
}

TEST_F(UiTweensTest, ASliderTweenTellsItsListenersOnTheWay) {
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    DOValue(*slider, 1, 1).SetEase(Ease::Linear);
    StepFrames(4, kQuarter);
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.5f, 0.75f, 1}));
}

TEST_F(UiTweensTest, AnAnchorMoveWithADelayStartsFromWhereTheRectIsWhenTheDelayEnds) {
    auto* rect = RectTransform::Of(image->gameObject());
    DOAnchorPosX(*rect, 100, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(kQuarter);
    rect->SetAnchoredPosition({60, 5});  // moved while the tween waits
    Step(kQuarter);
    // Two quarters use up the delay of 0.5; this third one is the first quarter of the move: 60 +
    // (100 - 60) * 0.25 = 70.
    Step(kQuarter);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 70) << "a quarter of the way from 60";
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 5) << "the other axis is left alone";
    EXPECT_FLOAT_EQ(rect->transform().localPosition.x, 70) << "the rect is placed as it moves";
}

TEST_F(UiTweensTest, TweensOfADestroyedImageDieSilently) {
    std::vector<std::string> calls;
    // The returned callback holds its own copy of the text but only a reference to the list.
    auto note = [&](std::string what) { return [&calls, what] { calls.push_back(what); }; };
    auto fill = DOFillAmount(*image, 0, 1).OnComplete(note("fill.complete")).OnKill(note("fill.kill"));
    auto fade = DOFade(*image, 0, 1).OnComplete(note("fade.complete")).OnKill(note("fade.kill"));
    auto glow = DOFloat(*image, "glow", 1, 1).OnComplete(note("glow.complete"));
    DOFade(*group, 0, 1);
    Step(kQuarter);
    // Forgets whatever was noted before the destruction, so that only later callbacks count.
    calls.clear();
    Destroy(image->gameObject());
    StepFrames(8, kQuarter);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(calls.empty()) << calls.front();
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(glow.IsActive());
    EXPECT_FLOAT_EQ(group->alpha(), 0) << "a tween of another object runs on";
    EXPECT_EQ(TweenManager::Current().ActiveCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
