// The two shop lessons on small screens of their own: each step's target lifted above the shade and
// given back, the taps that move them on and those that do nothing, the finish, and an overlay that
// goes half way.
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/TabController.h"
#include "ui/UiBuild.h"
#include "wardrobe/closet/GoldNotesTutorial.h"
#include "wardrobe/decoration/CloverTutorial.h"

namespace {

using namespace engine;
using Nilo::App;
using Nilo::CloverTutorial;
using Nilo::GoldNotesTutorial;
using Nilo::ShopTutorial;
namespace UiBuild = Nilo::UiBuild;

// The order a target is drawn at: its own canvas's when it overrides, else none (-1).
int LiftedTo(const char* path) {
    GameObject* object = testing_support::UiDriver::Find(path);
    // -2 keeps a path that finds nothing apart from a target that exists but is not lifted, so a
    // mistyped path cannot pass for "given back".
    if (!object) return -2;
    auto* canvas = object->GetComponent<Canvas>();
    return canvas && canvas->overrideSorting() ? canvas->sortingOrder() : -1;
}

class ShopTutorialsTest : public testing_support::EngineTest {
protected:
    ShopTutorialsTest() {
        // The fake takes the place of the analytics service, so the steps a lesson reports can be
        // read back with Steps().
        services::ServiceDoors::Set(analytics);
        // Analytics speak only once the application object is up.
        GameObject::Create("App")->AddComponent<App>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        // The screen draws at order 10. A target counts as lifted only through a canvas of its own
        // that overrides this.
        screen = UiBuild::RootCanvas("Screen", 10)->gameObject();
    }
    // The profile is static and would otherwise outlive the test that made it.
    ~ShopTutorialsTest() override { App::m_PlayerProfile.reset(); }

    // The steps in the order they were sent. An event without a step reads as an empty string and
    // still counts.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const auto& e : analytics->EventsNamed("progress_shop_onboarding"))
            steps.push_back(e.properties.value("step", ""));
        return steps;
    }
    Button* AddButton(GameObject* parent, const char* name, Vec2 at, int& clicks) {
        Button* button = UiBuild::PushButton(parent, name, "ui/button_green", at, {200, 120});
        // The listener keeps a reference to the caller's counter, so the counter must live as long
        // as the button. The fixtures pass their own members.
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
    // A tap on the shade, away from every target.
    void TapShade() {
        // A raw tap at a point of the screen, not at a named object, so it lands on whatever is on
        // top there.
        host().Tap({640, 200});
        StepFrames(2);
    }
    bool Tap(const char* path) {
        const bool tapped = ui.Tap(path);
        StepFrames(2);
        return tapped;
    }

    std::shared_ptr<services::FakeProductAnalytics> analytics =
        std::make_shared<services::FakeProductAnalytics>();
    testing_support::UiDriver ui{host()};
    GameObject* screen = nullptr;
};

// The garden's scene in small: the decorate button, the clover counter and the shop's list of sets.
class CloverTutorialTest : public ShopTutorialsTest {
protected:
    // The targets must exist before the overlay is built, since Build takes them by reference. The
    // overlay is then switched on and given three frames to show its first step.
    CloverTutorialTest() {
        Button* edit = AddButton(screen, "Edit", {700, -380}, editClicks);
        GameObject* clovers =
            UiBuild::Picture(screen, "Clovers", "ui/currency_pill", {700, 440}, {300, 90})->gameObject();
        GameObject* sets = UiBuild::Rect(screen, "Sets", {-600, 0}, {520, 600})->gameObject();
        AddButton(sets, "First", {0, 150}, firstClicks);
        AddButton(sets, "Second", {0, -150}, secondClicks);
        tutorial = CloverTutorial::Build(screen, *edit, *clovers, *sets);
        tutorial->gameObject()->SetActive(true);
        StepFrames(3);
    }
    // To the clover counter.
    void PastTheDecorateButton() {
        ASSERT_TRUE(Tap("Screen/Edit"));
        // The counter follows the tap after a short delay, which 0.6 seconds outlasts.
        StepSeconds(0.6);
    }
    // To the first set.
    void PastTheCounter() {
        PastTheDecorateButton();
        TapShade();
    }

    int editClicks = 0, firstClicks = 0, secondClicks = 0;
    // A Ref turns false once its object is destroyed, which is how the tests see that a lesson has
    // gone.
    Ref<CloverTutorial> tutorial;
};

TEST_F(CloverTutorialTest, TheDecorateButtonTheCounterAndTheFirstSetThenTheLastWordFinishIt) {
    EXPECT_EQ(tutorial->index, 0);
    // The step's name is compared letter for letter as it is sent, so a change of spelling in the
    // lesson has to be made here too.
    EXPECT_EQ(Steps(), std::vector<std::string>{"deocration_button"});
    EXPECT_EQ(LiftedTo("Screen/Edit"), ShopTutorial::LiftedOrder);
    EXPECT_FALSE(ui.IsTappable("Screen/Sets/First")) << "the shade covers what is not pointed at";

    ASSERT_TRUE(Tap("Screen/Edit"));
    EXPECT_EQ(editClicks, 1) << "the button does its own work too";
    // The tap puts the button back down at once, while the index stays at 0 until the delay has
    // passed.
    EXPECT_EQ(LiftedTo("Screen/Edit"), -1);
    EXPECT_EQ(tutorial->index, 0) << "the counter comes a moment later";
    StepSeconds(0.6);
    EXPECT_EQ(tutorial->index, 1);
    EXPECT_EQ(LiftedTo("Screen/Clovers"), ShopTutorial::LiftedOrder);
    EXPECT_FALSE(tutorial->_Tap->activeSelf());
    // The hint's wait runs from the moment the counter is shown, and it was still hidden just
    // above.
    StepSeconds(ShopTutorial::HintDelay);
    EXPECT_TRUE(tutorial->_Tap->activeSelf()) << "the tap hint after a while";

    TapShade();  // anywhere goes on
    EXPECT_EQ(tutorial->index, 2);
    EXPECT_FALSE(tutorial->_Tap->activeSelf());
    EXPECT_EQ(LiftedTo("Screen/Sets/First"), 2001);
    EXPECT_FALSE(ui.IsTappable("Screen/Sets/Second"));
    // The same tap that moved the counter on must do nothing here: this step waits for its own
    // button, like the first one.
    TapShade();  // but now only the first set does
    EXPECT_EQ(tutorial->index, 2);

    ASSERT_TRUE(Tap("Screen/Sets/First"));
    EXPECT_EQ(firstClicks, 1);
    EXPECT_EQ(LiftedTo("Screen/Sets/First"), -1);
    // The last text comes about a second after the set is tapped, so the wait is a little longer
    // than that.
    StepSeconds(1.1);
    EXPECT_EQ(tutorial->index, 3);
    EXPECT_EQ(LiftedTo("Screen/Clovers"), -1);
    // Reaching the last step is not yet finishing: the flag is set by the tap that closes it.
    EXPECT_FALSE(App::m_PlayerProfile->_CloverTutorial);

    TapShade();
    EXPECT_FALSE(tutorial) << "done, it goes";
    EXPECT_TRUE(App::m_PlayerProfile->_CloverTutorial);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"deocration_button", "currency", "select_supplies",
                                                 "tutorial_finished"}));
    // With the overlay gone the shade no longer covers the second set, and both buttons do only
    // their own work.
    ASSERT_TRUE(Tap("Screen/Sets/Second"));
    ASSERT_TRUE(Tap("Screen/Edit"));
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(editClicks, 2);
    EXPECT_EQ(Steps().size(), 4U) << "no step of a tutorial that has gone";
}

TEST_F(CloverTutorialTest, APressBeforeTheHintShowsGoesOnAndTheHintNeverComes) {
    PastTheDecorateButton();
    StepSeconds(1);
    TapShade();
    EXPECT_EQ(tutorial->index, 2);
    // Waits past the moment the hint was due, so a timer left running from the counter's step
    // would show it here.
    StepSeconds(ShopTutorial::HintDelay + 1);
    EXPECT_FALSE(tutorial->_Tap->activeSelf());
}

TEST_F(CloverTutorialTest, TapsOnTheShadeBeforeTheDecorateButtonDoNothing) {
    TapShade();
    TapShade();
    EXPECT_EQ(tutorial->index, 0);
    EXPECT_EQ(LiftedTo("Screen/Edit"), ShopTutorial::LiftedOrder);
    // Still the one event sent when the lesson began: a tap that does nothing reports nothing.
    EXPECT_EQ(Steps().size(), 1U);
}

TEST_F(CloverTutorialTest, GoneHalfWayItGivesBackEveryTargetAndItsHooks) {
    struct Case {
        const char* name;
        int taps;  // 0 at the decorate button, 1 at the counter, 2 at the first set, 3 the last word
    };
    for (const Case& c :
         {Case{"at the decorate button", 0}, Case{"at the counter", 1}, Case{"at the first set", 2}}) {
        SCOPED_TRACE(c.name);
        // `taps` is both the number of moves made and the index expected after them. Row 2 needs
        // the first move as well, so the two conditions add up.
        if (c.taps >= 1) PastTheDecorateButton();
        if (c.taps >= 2) TapShade();
        ASSERT_EQ(tutorial->index, c.taps);
        Destroy(tutorial->gameObject());
        // Destroy does not act on the spot; the frames let the overlay go and give its targets
        // back before they are checked.
        StepFrames(2);
        EXPECT_FALSE(tutorial);
        for (const char* target : {"Screen/Edit", "Screen/Clovers", "Screen/Sets/First"})
            EXPECT_EQ(LiftedTo(target), -1) << target;
        // Events add up over the rows, so the count is taken afresh after the overlay has gone and
        // compared with itself.
        const auto steps = Steps().size();
        ASSERT_TRUE(Tap("Screen/Edit"));
        ASSERT_TRUE(Tap("Screen/Sets/First"));
        // Longer than either delay in the lesson, so a step still scheduled by a leftover hook
        // would have been sent by now.
        StepSeconds(1.5);
        EXPECT_EQ(Steps().size(), steps) << "its hooks went with it";
        EXPECT_FALSE(App::m_PlayerProfile->_CloverTutorial);

        // The next case on a fresh overlay.
        tutorial = CloverTutorial::Build(screen, *ui.Find("Screen/Edit")->GetComponent<Button>(),
                                         *ui.Find("Screen/Clovers"), *ui.Find("Screen/Sets"));
        // Screen and buttons are the same in every row and only the overlay is new, so anything
        // the last one left on them would carry into the next.
        tutorial->gameObject()->SetActive(true);
        StepFrames(3);
    }
}

// The closet in small: two tabs, the first the one pointed at, and a gold-note counter that is a
// button with a canvas of its own.
class GoldNotesTutorialTest : public ShopTutorialsTest {
protected:
    GoldNotesTutorialTest() {
        GameObject* bar = UiBuild::Rect(screen, "Tabs", {0, 320}, {600, 120})->gameObject();
        Button* outfits = AddButton(bar, "Outfits", {-150, 0}, outfitClicks);
        Button* hair = AddButton(bar, "Hair", {150, 0}, hairClicks);
        GameObject* lists = UiBuild::Rect(screen, "Lists", {0, -100}, {800, 400})->gameObject();
        auto* tabs = lists->AddComponent<TabController>();
        tabs->_Tabs = {outfits, hair};
        tabs->_Panels = {UiBuild::Rect(lists, "OutfitList", {}, {800, 400})->gameObject(),
                         UiBuild::Rect(lists, "HairList", {}, {800, 400})->gameObject()};
        // The first list is hidden and the hair tab remembered as the last one, so the test can
        // tell that the lesson itself turns to the first tab.
        tabs->_Panels[0]->SetActive(false);
        tabs->prevIndex = 1;  // the player left the closet on the hair tab
        Button* gold = AddButton(screen, "Gold", {-700, 440}, goldClicks);
        // The counter has its own canvas at 12, above the screen's 10. The lesson has to borrow it
        // and restore that number, not simply remove a canvas as with a target that had none.
        auto* own = gold->gameObject()->AddComponent<Canvas>();
        own->SetOverrideSorting(true);
        own->SetSortingOrder(12);

        tutorial = ShopTutorial::Build<GoldNotesTutorial>(screen, "GoldNotesTutorial");
        // The targets are assigned after Build and before any frame is stepped, because the first
        // step already points at the tab and shows its list.
        tutorial->_Shop = outfits;
        tutorial->_ShopTabs = tabs;
        tutorial->_GoldNotes = gold->gameObject();
        StepFrames(3);
    }
    Button& Gold() { return *ui.Find("Screen/Gold")->GetComponent<Button>(); }

    int outfitClicks = 0, hairClicks = 0, goldClicks = 0;
    Ref<GoldNotesTutorial> tutorial;
};

TEST_F(GoldNotesTutorialTest, TheOutfitTabThenTheCounterThenAnyPressFinishesIt) {
    EXPECT_EQ(tutorial->index, 0);
    EXPECT_EQ(Steps(), std::vector<std::string>{"shop_button"});
    EXPECT_TRUE(ui.Find("Screen/Lists/OutfitList")->activeSelf()) << "the first tab is shown";
    EXPECT_EQ(LiftedTo("Screen/Tabs/Outfits"), ShopTutorial::LiftedOrder);
    EXPECT_FALSE(ui.IsTappable("Screen/Tabs/Hair"));
    // The first step wants the tab itself, so a tap on the shade leaves the index where it was.
    TapShade();
    EXPECT_EQ(tutorial->index, 0);

    ASSERT_TRUE(Tap("Screen/Tabs/Outfits"));
    EXPECT_EQ(outfitClicks, 1);
    EXPECT_EQ(LiftedTo("Screen/Tabs/Outfits"), -1);
    // The counter is lifted within the two frames of the tap, with no delay like the one in the
    // garden. Its button is switched off so that a tap on it cannot do its usual work meanwhile.
    EXPECT_EQ(LiftedTo("Screen/Gold"), ShopTutorial::LiftedOrder);
    EXPECT_FALSE(Gold().interactable()) << "the counter is shown, not pressed";
    StepSeconds(0.2);
    EXPECT_EQ(tutorial->index, 1);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"shop_button", "currency"}));
    StepSeconds(ShopTutorial::HintDelay);
    EXPECT_TRUE(tutorial->_Tap->activeSelf());

    // Any press ends this lesson, as the counter is its last step. The finish is reported, the
    // flag set and the counter's button handed back.
    TapShade();
    EXPECT_FALSE(tutorial);
    EXPECT_TRUE(App::m_PlayerProfile->_GoldNoteTut);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"shop_button", "currency", "tutorial_finished"}));
    EXPECT_TRUE(Gold().interactable());
    EXPECT_EQ(LiftedTo("Screen/Gold"), 12) << "the counter's own canvas is as it was";
    ASSERT_TRUE(Tap("Screen/Gold"));
    // Exactly one click: the counter works again, and none got through while the lesson held it.
    EXPECT_EQ(goldClicks, 1);
}

TEST_F(GoldNotesTutorialTest, GoneHalfWayItGivesBackTheCanvasesAndTheButton) {
    struct Case {
        const char* name;
        bool pastTheTab;
    };
    // In the first row the counter was never touched, in the second it was lifted and switched
    // off. Both must end alike: order 12 and a button that can be pressed.
    for (const Case& c : {Case{"at the outfit tab", false}, Case{"at the counter", true}}) {
        SCOPED_TRACE(c.name);
        if (c.pastTheTab) {
            ASSERT_TRUE(Tap("Screen/Tabs/Outfits"));
            StepSeconds(0.2);
            ASSERT_EQ(tutorial->index, 1);
        }
        Destroy(tutorial->gameObject());
        StepFrames(2);
        EXPECT_FALSE(tutorial);
        EXPECT_EQ(LiftedTo("Screen/Tabs/Outfits"), -1);
        EXPECT_EQ(LiftedTo("Screen/Gold"), 12);
        EXPECT_TRUE(Gold().interactable());
        EXPECT_FALSE(App::m_PlayerProfile->_GoldNoteTut);
        const auto steps = Steps().size();
        // The tab still works as a button but no longer moves a lesson on. Half a second is more
        // than the step to the counter took above.
        ASSERT_TRUE(Tap("Screen/Tabs/Outfits"));
        StepSeconds(0.5);
        EXPECT_EQ(Steps().size(), steps);

        // A new overlay knows nothing of the old one's targets, so all three are looked up and set
        // again before its first frame.
        tutorial = ShopTutorial::Build<GoldNotesTutorial>(screen, "GoldNotesTutorial");
        tutorial->_Shop = ui.Find("Screen/Tabs/Outfits")->GetComponent<Button>();
        tutorial->_ShopTabs = ui.Find("Screen/Lists")->GetComponent<TabController>();
        tutorial->_GoldNotes = ui.Find("Screen/Gold");
        StepFrames(3);
    }
}

}  // namespace
