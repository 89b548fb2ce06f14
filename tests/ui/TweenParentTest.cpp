/*
 * Checks one shared set of rules for tween components against six kinds of tween. A table gives
 * each kind a way to attach it, a way to read the one number it animates, and the start and end of
 * that number. The tests build an inactive image, attach a tween, switch the object on, step time
 * and compare the number with the table. They cover playing on enable, restoring on disable,
 * unscaled time, playing once, removal, relative moves and endless loops. The table's order
 * matters, because two tests pick a kind by its index.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/TweenParent.h"

namespace {

using namespace engine;

class TweenParentTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");

    // An image 100 wide at the canvas centre, not yet active so fields can be set before it wakes.
    Image* Element() {
        // The table's start values depend on this image: centre position 0, width 100, and the
        // full green and alpha it begins with.
        Image* image = MakeImage("Element", canvas->gameObject(), {0, 0}, {100, 40});
        image->gameObject()->SetActive(false);
        return image;
    }
};

// Each kind with the one number it animates, from 0% (its start) to 100% (its target).
struct Kind {
    const char* name;
    // Attaches the tween and sets its target value. It must run while the image is inactive, so
    // that the tween wakes with its fields set.
    std::function<TweenParent*(Image&)> add;
    // Picks out the single number compared with from and to, so that the same checks serve
    // colours, positions, angles and sizes.
    std::function<float(Image&)> read;
    float from, to;
    // Whether the kind obeys _IgnoreTimescale; the others must stand still at time scale 0 even
    // with the flag set.
    bool unscaledAllowed;
};

// Later tests take entry 1 as the fade and entry 2 as the move and cast them with static_cast,
// which checks nothing at run time. Add new kinds at the end, or change those indices too.
const Kind kKinds[] = {
    {"colour",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenColor>();
         t->_TargetComponent = &i;
         // Pure red has no green, so green falls from 1 to 0. The red channel would stay at 1 and
         // show no motion.
         t->_ColorTo = Color(1, 0, 0, 1);
         return t;
     },
     [](Image& i) { return i.color().g; }, 1, 0, false},
    {"fade",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenFade>();
         t->_TargetComponent = &i;
         t->_FadeTo = 0;
         return t;
     },
     [](Image& i) { return i.color().a; }, 1, 0, true},
    {"move",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenMove>();
         t->_TargetComponent = RectTransform::Of(i.gameObject());
         t->_MoveTo = {0, 100, 0};
         return t;
     },
     [](Image& i) { return RectTransform::Of(i.gameObject())->anchoredPosition().y; }, 0, 100, true},
    {"rotate",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenRotate>();
         t->_RotateTo = {0, 0, 90};
         return t;
     },
     [](Image& i) { return i.transform().localEulerZ; }, 0, 90, false},
    {"scale",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenScale>();
         t->_ScaleTo = {2, 2, 1};
         return t;
     },
     [](Image& i) { return i.transform().localScale.x; }, 1, 2, true},
    {"width and height",
     [](Image& i) {
         auto* t = i.gameObject()->AddComponent<TweenUIWidthHeight>();
         // The height doubles as well, from 40 to 80, but only the width is read.
         t->_SizeTo = {200, 80};
         return t;
     },
     [](Image& i) { return RectTransform::Of(i.gameObject())->sizeDelta().x; }, 100, 200, false},
};

TEST_F(TweenParentTest, EveryKindPlaysOnEnableAndPutsItsStartBackOnDisable) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Image* image = Element();
        TweenParent* tween = kind.add(*image);
        std::string order;
        // The marker turns into "E(late)" if the tween is already running when OnEnabled fires, so
        // the string also proves that listeners are told before the tween is built.
        tween->OnEnabled.SubscribeForever([&] { order += tween->tween.IsActive() ? "E(late)" : "E"; });
        tween->OnStart.SubscribeForever([&] { order += "S"; });
        tween->OnPlay.SubscribeForever([&] { order += "P"; });
        tween->OnComplete.SubscribeForever([&] { order += "C"; });
        image->gameObject()->SetActive(true);
        StepSeconds(0.5);
        // Half a second in, the value must have left its start and not yet reached its end;
        // otherwise the disable below would not interrupt anything.
        float mid = kind.read(*image);
        EXPECT_GT(std::abs(mid - kind.from), 1e-3f);
        EXPECT_GT(std::abs(mid - kind.to), 1e-3f);

        image->gameObject()->SetActive(false);
        // No frame is stepped in between: the start has to be restored during the disable itself.
        EXPECT_NEAR(kind.read(*image), kind.from, 1e-4f) << "the authored start, at once";
        StepSeconds(0.2);
        EXPECT_NEAR(kind.read(*image), kind.from, 1e-4f) << "the stopped tween stays stopped";

        image->gameObject()->SetActive(true);
        // Long enough for a full run from the start, since the first run was cut short and must
        // not be resumed.
        StepSeconds(1.2);
        EXPECT_NEAR(kind.read(*image), kind.to, 1e-3f);
        // The first run gives ESP and no C because it was interrupted; the second gives ESPC.
        EXPECT_EQ(order, "ESPESPC") << "enable, start, play; again; one completion";
        DestroyImmediate(image->gameObject());
    }
}

TEST_F(TweenParentTest, OnlyFadeMoveAndScaleRunOnUnscaledTime) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Image* image = Element();
        kind.add(*image)->_IgnoreTimescale = true;
        // With scaled time frozen, any motion can come only from unscaled time.
        Time::SetTimeScale(0);
        image->gameObject()->SetActive(true);
        StepSeconds(0.5);
        bool moved = std::abs(kind.read(*image) - kind.from) > 1e-3f;
        EXPECT_EQ(moved, kind.unscaledAllowed);
        // The time scale is global, so it is put back before the next kind, and the next test,
        // runs.
        Time::SetTimeScale(1);
        DestroyImmediate(image->gameObject());
    }
}

TEST_F(TweenParentTest, DoOnceKeepsTheValueAtDisableAndNeverPlaysAgain) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        Image* image = Element();
        kind.add(*image)->_DoOnce = true;
        image->gameObject()->SetActive(true);
        StepSeconds(0.5);
        // Taken in mid-run: the disable must leave this value alone instead of restoring the
        // start.
        float atDisable = kind.read(*image);
        image->gameObject()->SetActive(false);
        Step();
        EXPECT_FLOAT_EQ(kind.read(*image), atDisable);
        image->gameObject()->SetActive(true);
        StepSeconds(0.5);
        EXPECT_FLOAT_EQ(kind.read(*image), atDisable);
        // The component has removed itself, which is why the second enable had nothing to play.
        EXPECT_EQ(image->gameObject()->GetComponent<TweenParent>(), nullptr);
        DestroyImmediate(image->gameObject());
    }
}

TEST_F(TweenParentTest, RemovingTheComponentStopsItWhereItStandsButASwitchOffFirstStillRestores) {
    for (const Kind& kind : kKinds) {
        // Two ways out: removing a running tween leaves the value where it stands, while a
        // switch-off first restores the start and the removal must not disturb that.
        for (bool switchedOffFirst : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (switchedOffFirst ? ", switched off first" : ", removed"));
            Image* image = Element();
            kind.add(*image);
            image->gameObject()->SetActive(true);
            StepSeconds(0.5);
            float mid = kind.read(*image);
            ASSERT_GT(std::abs(mid - kind.from), 1e-3f);
            if (switchedOffFirst) image->gameObject()->SetActive(false);
            // Removal waits for the end of the frame, so the tween may still advance during the
            // step below. The check allows 5% of the range for that: 5 units for a move from 0 to
            // 100.
            Destroy(image->gameObject()->GetComponent<TweenParent>());  // gone at the end of this frame
            Step();
            ASSERT_EQ(image->gameObject()->GetComponent<TweenParent>(), nullptr);
            float stopped = kind.read(*image);
            if (switchedOffFirst)
                EXPECT_NEAR(stopped, kind.from, 1e-4f) << "the switch-off put the start back";
            else
                EXPECT_NEAR(stopped, mid, std::abs(kind.to - kind.from) * 0.05f)
                    << "no jump back to the start";
            // Both cases are switched on again to show that no tween is left behind to start or
            // carry on.
            image->gameObject()->SetActive(true);
            StepSeconds(0.5);
            EXPECT_FLOAT_EQ(kind.read(*image), stopped) << "no more motion";
            DestroyImmediate(image->gameObject());
        }
    }
}

TEST_F(TweenParentTest, RelativeMoveGoesFromWhereItStandsAtEnable) {
    Image* image = Element();
    // The cast relies on the move being entry 2 of the table.
    auto* move = static_cast<TweenMove*>(kKinds[2].add(*image));
    move->_MoveTo = {0, 50, 0};
    move->_Relative = true;
    // Set after the tween was attached but before the enable. The move must start from 30 and end
    // at 30 + 50 = 80; a start noted on attaching would give 50, and so would an absolute move.
    RectTransform::Of(image->gameObject())->SetAnchoredPosition({0, 30});
    image->gameObject()->SetActive(true);
    StepSeconds(1.2);
    EXPECT_NEAR(RectTransform::Of(image->gameObject())->anchoredPosition().y, 80, 1e-3f);
}

TEST_F(TweenParentTest, FadeRestoresOnlyAlphaAndEndlessYoyoNeverCompletes) {
    Image* image = Element();
    auto* fade = static_cast<TweenFade*>(kKinds[1].add(*image));
    // -1 means loop without end. The 3.3 seconds below are well past the 1.2 in which a single run
    // completes.
    fade->_LoopCount = -1;
    int completions = 0;
    fade->OnComplete.SubscribeForever([&] { ++completions; });
    image->gameObject()->SetActive(true);
    StepSeconds(3.3);
    EXPECT_EQ(completions, 0);
    // Passes the current alpha through, so only the colour channels change from outside. The
    // disable must then put alpha back to 1 and keep the blue.
    image->SetColor(Color(0, 0, 1, image->color().a));  // recoloured elsewhere meanwhile
    image->gameObject()->SetActive(false);
    EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
}

TEST_F(TweenParentTest, ATargetOfTheWrongKindBuildsNothing) {
    Image* image = Element();
    auto* fade = image->gameObject()->AddComponent<TweenFade>();
    fade->_TargetComponent = RectTransform::Of(image->gameObject());  // not a group, image or text
    image->gameObject()->SetActive(true);
    StepSeconds(0.5);
    // No tween may exist at all, and the image's alpha stays at 1 instead of moving towards the 0
    // a fade would normally be given.
    EXPECT_FALSE(fade->tween.IsActive());
    EXPECT_FLOAT_EQ(image->color().a, 1);
}

}  // namespace
