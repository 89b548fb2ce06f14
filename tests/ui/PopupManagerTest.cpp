/*
 * Sends popups through the presenter's queue and checks the order they show in, the backdrop
 * behind them, and when the shared parent appears and hides. A request shows the parent at once,
 * but the popup itself is enabled at the end of the frame; deactivating the current popup then
 * passes the turn to the next. A journal component on the popups records their names as they are
 * enabled, and that shared list is what the queue tests compare. The later tests look at the
 * backdrop's alpha and sorting, the scaler override and objects lacking the usual marker.
 */
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/Popup.h"
#include "ui/PopupManager.h"
#include "ui/UiBuild.h"

namespace {

using namespace engine;

// Notes its object's name each time it is shown.
class ShownJournal final : public Component {
public:
    // The list is shared, not owned by one popup, so the names stay readable after a popup and its
    // journal are destroyed.
    explicit ShownJournal(std::shared_ptr<std::vector<std::string>> seen) : seen_(std::move(seen)) {}

protected:
    void OnEnable() override { seen_->push_back(name()); }

private:
    std::shared_ptr<std::vector<std::string>> seen_;
};

// The helpers and members are public because the queue scripts are free lambdas that work on the
// fixture from outside.
class PopupManagerTest : public testing_support::EngineTest {
public:
    PopupManagerTest() : presenter(PopupManager::Build()) {}

    // An inactive popup under the popup parent, as the hub's popups are authored.
    GameObject* MakePopup(const std::string& name) {
        GameObject* go = Nilo::UiBuild::Fill(presenter->_PopupParent.get(), name)->gameObject();
        // Must come before the journal is added, or being built would be recorded as being shown.
        go->SetActive(false);
        go->AddComponent<Popup>();
        go->AddComponent<ShownJournal>(seen);
        return go;
    }
    void CloseCurrent() {
        // A failed ASSERT leaves just this helper and the calling test runs on, but the return
        // still keeps the null pointer from being used below.
        ASSERT_NE(presenter->currentPopup(), nullptr);
        // Hiding the object is the way a popup closes. The step after it gives the presenter a
        // frame to notice and hand over.
        presenter->currentPopup()->SetActive(false);
        Step();
    }
    void Frames(int n) { StepFrames(n); }
    float backdropAlpha() const { return presenter->_FadeImg->alpha(); }
    bool parentShown() const { return presenter->_PopupParent->activeSelf(); }

    PopupManager* presenter;
    std::shared_ptr<std::vector<std::string>> seen = std::make_shared<std::vector<std::string>>();
};

// ---- the queue ----

struct QueueCase {
    const char* name;
    // Makes the requests for one case. Popups still open or waiting when it returns are closed by
    // the test body.
    std::function<void(PopupManagerTest&, PopupManager&)> script;
    // The names expected in the journal, in order, with a name repeated when a popup shows twice.
    std::vector<std::string> shown;
};
// GoogleTest finds this overload by its name and prints the case name in place of the raw bytes of
// the struct.
void PrintTo(const QueueCase& c, std::ostream* os) {
    *os << c.name;
}

class PopupQueueTest : public PopupManagerTest, public ::testing::WithParamInterface<QueueCase> {};

TEST_P(PopupQueueTest, ShowsOneAtATimeInRequestOrder) {
    GetParam().script(*this, *presenter);
    // The limit of six closes makes a queue that never empties fail the checks below instead of
    // looping for good.
    for (int i = 0; i < 6 && presenter->currentPopup(); ++i) CloseCurrent();
    // The parent hides a short while after the queue runs empty, so that delay has to pass before
    // it is checked.
    StepSeconds(1);
    EXPECT_EQ(*seen, GetParam().shown);
    EXPECT_EQ(presenter->currentPopup(), nullptr);
    EXPECT_FALSE(parentShown());
}

// The closing lambda turns case names into test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupQueueTest,
    ::testing::Values(QueueCase{"TwoPopups",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    p.ShowPopup(t.MakePopup("A"), true, 0.8f, false);
                                    p.ShowPopup(t.MakePopup("B"), true, 0.8f, false);
                                },
                                {"A", "B"}},
                      QueueCase{"AnEqualRequestWaitsOnce",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    p.ShowPopup(t.MakePopup("A"), true, 0.8f, false);
                                    GameObject* b = t.MakePopup("B");
                                    p.ShowPopup(b, true, 0.8f, false);
                                    // Same object and same settings as a request still waiting, so
                                    // it is dropped. The one after it differs in alpha and is
                                    // kept, which makes B show twice.
                                    p.ShowPopup(b, true, 0.8f, false);
                                    p.ShowPopup(b, true, 1.0f, false);  // another alpha: another request
                                },
                                {"A", "B", "B"}},
                      QueueCase{"TheCurrentPopupRequestedAgainShowsAgain",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    GameObject* a = t.MakePopup("A");
                                    p.ShowPopup(a, true, 0.8f, false);
                                    // After two frames A is showing and no longer waiting, so the
                                    // equal request that follows is not taken for a duplicate.
                                    t.Frames(2);
                                    p.ShowPopup(a, true, 0.8f, false);
                                },
                                {"A", "A"}},
                      QueueCase{"AQueuedPopupDestroyedLeavesTheQueue",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    p.ShowPopup(t.MakePopup("A"), true, 0.8f, false);
                                    GameObject* b = t.MakePopup("B");
                                    p.ShowPopup(b, true, 0.8f, false);
                                    p.ShowPopup(t.MakePopup("C"), false, 0.8f, false);
                                    t.Frames(2);
                                    // B is destroyed while it waits behind A. Its entry has to go
                                    // as well, so that closing A leads straight to C.
                                    Destroy(b);
                                    t.Frames(2);
                                },
                                {"A", "C"}},
                      QueueCase{"APopupDestroyedBeforeItShowsHandsOver",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    GameObject* a = t.MakePopup("A");
                                    p.ShowPopup(a, true, 0.8f, false);
                                    p.ShowPopup(t.MakePopup("B"), true, 0.8f, false);
                                    // The popup is enabled at the end of the frame, so A is gone
                                    // before it was ever shown and the journal holds just B.
                                    DestroyImmediate(a);
                                    t.Frames(3);
                                },
                                {"B"}},
                      QueueCase{"ATemplatePopupWaitsInactiveForItsTurn",
                                [](PopupManagerTest& t, PopupManager& p) {
                                    p.ShowPopup(t.MakePopup("A"), true, 0.8f, false);
                                    auto journal = t.seen;
                                    GameObject* made = p.ShowPopupFromPrefab(
                                        [journal](GameObject* parent) {
                                            GameObject* go =
                                                Nilo::UiBuild::Fill(parent, "FromTemplate")->gameObject();
                                            // The expected list has this name once, so making the
                                            // instance must not count as showing it: it is enabled
                                            // for the first time at its turn.
                                            go->AddComponent<ShownJournal>(journal);
                                            return go;
                                        },
                                        true, 1.0f);
                                    ASSERT_NE(made, nullptr);
                                    // A still holds the turn, so the new instance has to exist
                                    // already but stay hidden.
                                    EXPECT_FALSE(made->activeSelf());
                                },
                                {"A", "FromTemplate"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupManagerTest, AClosedPopupIsHiddenButATemplateInstanceIsDestroyed) {
    GameObject* authored = MakePopup("Authored");
    presenter->ShowPopup(authored, true, 0.8f, false);
    GameObject* original = MakePopup("Original");
    // A Ref, because the instance is destroyed on closing and the test has to see that without
    // touching a dead object.
    Ref<GameObject> instance = presenter->ShowPopupFromPrefab(original, true, 0.8f);
    Step();
    // Closes the authored popup, which is merely hidden, and brings up the instance. The second
    // close below ends the instance itself.
    CloseCurrent();
    EXPECT_FALSE(authored->activeSelf());
    ASSERT_TRUE(instance);
    EXPECT_TRUE(instance->activeSelf());

    CloseCurrent();
    EXPECT_FALSE(instance);
    EXPECT_TRUE(Ref<GameObject>(authored));
}

// ---- the backdrop ----

TEST_F(PopupManagerTest, TheBackdropFadesInBehindTheFirstPopup) {
    GameObject* a = MakePopup("A");
    presenter->ShowPopup(a, true, 0.8f, false);
    EXPECT_TRUE(parentShown());
    EXPECT_FALSE(a->activeSelf());  // shown at the end of the frame
    Step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(presenter->_Fade->activeSelf());
    // Long enough for the fade to reach the requested alpha.
    StepSeconds(0.5);
    EXPECT_NEAR(backdropAlpha(), 0.8f, 1e-4);
}

TEST_F(PopupManagerTest, TheBackdropStaysBetweenTwoPopupsThatUseItAndTakesTheNextAlpha) {
    presenter->ShowPopup(MakePopup("A"), true, 0.8f, false);
    presenter->ShowPopup(MakePopup("B"), true, 1.0f, false);
    // Lets the backdrop reach 0.8 behind A before the change of popup.
    StepSeconds(0.6);
    CloseCurrent();
    Step();
    EXPECT_TRUE(presenter->_Fade->activeSelf());
    // Just after the hand-over the alpha is still at its old level. A backdrop that was closed and
    // opened again would be starting from 0 here.
    EXPECT_GT(backdropAlpha(), 0.79f);
    StepSeconds(0.6);
    EXPECT_NEAR(backdropAlpha(), 1.0f, 1e-4);
}

TEST_F(PopupManagerTest, TheBackdropFadesOutUnderAPopupWithoutItAndThePopupStays) {
    presenter->ShowPopup(MakePopup("A"), true, 0.8f, false);
    GameObject* b = MakePopup("B");
    // The second argument turns the backdrop off for B, so the 0.8 that follows has no effect on
    // the final alpha.
    presenter->ShowPopup(b, false, 0.8f, false);
    StepSeconds(0.6);
    CloseCurrent();
    StepSeconds(0.7);
    EXPECT_NEAR(backdropAlpha(), 0, 1e-4);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(presenter->currentPopup(), b);
}

TEST_F(PopupManagerTest, TheParentHidesShortlyAfterTheQueueRunsEmptyUnlessARequestComes) {
    presenter->ShowPopup(MakePopup("A"), false, 0.8f, false);
    StepFrames(2);
    CloseCurrent();
    // Hiding is put off by 0.05 s, so the parent is still there one frame after the close and gone
    // 0.1 s later.
    EXPECT_TRUE(parentShown());
    StepSeconds(0.1);
    EXPECT_FALSE(parentShown());

    presenter->ShowPopup(MakePopup("B"), false, 0.8f, false);
    StepFrames(2);
    CloseCurrent();
    GameObject* c = MakePopup("C");
    presenter->ShowPopup(c, false, 0.8f, false);  // within the 0.05 s
    // Well past the delay: had the new request not cancelled the pending hide, the parent would be
    // off by now and C with it.
    StepSeconds(0.2);
    EXPECT_TRUE(parentShown());
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(PopupManagerTest, APopupOnItsOwnCanvasGetsTheBackdropJustBelowIt) {
    GameObject* onCanvas = MakePopup("OnCanvas");
    auto* canvas = onCanvas->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(70);
    presenter->ShowPopup(onCanvas, true, 0.8f, false);
    StepSeconds(0.05);
    auto* backdropCanvas = presenter->_Fade->GetComponent<Canvas>();
    ASSERT_NE(backdropCanvas, nullptr);
    EXPECT_TRUE(backdropCanvas->overrideSorting());
    // One below the popup's order, 70 - 1 = 69, which puts the backdrop behind this popup but
    // above lower canvases.
    EXPECT_EQ(backdropCanvas->sortingOrder(), 69);

    presenter->ShowPopup(MakePopup("Plain"), true, 0.8f, false);
    CloseCurrent();
    StepFrames(2);
    // The next popup has no canvas of its own, so the backdrop must lose its extra one and return
    // to the normal drawing order.
    EXPECT_EQ(presenter->_Fade->GetComponent<Canvas>(), nullptr);
}

TEST_F(PopupManagerTest, TheScalerOverrideLastsWhileThePopupShows) {
    presenter->_CanvasScaler->SetMatchWidthOrHeight(0.5f);
    // The last argument is the width or height match used while this popup shows. The value 0.5
    // set before it must come back on closing.
    presenter->ShowPopup(MakePopup("Wide"), true, 0.8f, false, 1.0f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(presenter->_CanvasScaler->matchWidthOrHeight(), 1.0f);
    CloseCurrent();
    EXPECT_FLOAT_EQ(presenter->_CanvasScaler->matchWidthOrHeight(), 0.5f);
}

TEST_F(PopupManagerTest, AnObjectWithoutTheMarkerStillHandsOver) {
    // This object gets no Popup component, so the hand-over cannot depend on that component
    // reporting the close.
    GameObject* bare = Nilo::UiBuild::Fill(presenter->_PopupParent.get(), "Bare")->gameObject();
    bare->SetActive(false);
    presenter->ShowPopup(bare, true, 0.8f, false);
    GameObject* next = MakePopup("Next");
    presenter->ShowPopup(next, true, 0.8f, false);
    StepFrames(2);
    CloseCurrent();
    EXPECT_TRUE(next->activeSelf());
}

}  // namespace
