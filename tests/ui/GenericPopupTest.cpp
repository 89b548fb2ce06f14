/*
 * Opens the shared message popup through the popup queue, presses its buttons as a player would,
 * and checks texts, actions and analytics. One popup object serves many requests, so the tests
 * look mainly at whether a waiting request keeps its own content until its turn. Control runs from
 * Open into the presenter's queue, then to the drop-in animation, which has to settle before a
 * tap, and from the tap to the action and the next request.
 */
#include <string>

#include "app/App.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/GenericPopup.h"
#include "ui/PopupManager.h"

namespace {

using namespace engine;
using Nilo::GenericPopup;

// These paths have to match the object names produced by the two Build calls; renaming a node
// there breaks the lookups.
constexpr const char* kPopup = "PopupCanvas/PopupParent/GenericPopup";
constexpr const char* kTitle = "PopupCanvas/PopupParent/GenericPopup/Frame/Title";
constexpr const char* kDesc = "PopupCanvas/PopupParent/GenericPopup/Frame/Desc";
constexpr const char* kCta = "PopupCanvas/PopupParent/GenericPopup/Frame/CTA";
constexpr const char* kCtaText = "PopupCanvas/PopupParent/GenericPopup/Frame/CTA/Text";
constexpr const char* kClose = "PopupCanvas/PopupParent/GenericPopup/Frame/Close";

class GenericPopupTest : public testing_support::EngineTest {
protected:
    GenericPopupTest()
        : presenter(PopupManager::Build()), popup(GenericPopup::Build(presenter->_PopupParent.get())) {
        // The constructor body runs after the members are initialised, so the fake exists by now.
        // It is registered before the App object is created.
        engine::services::ServiceDoors::Set(analytics);
        // Analytics speak only once the application object is up.
        GameObject::Create("App")->AddComponent<Nilo::App>();
    }
    // Screen events carry a prefix, so "new_song" is looked up as "screen_new_song".
    std::size_t screenEvents(const std::string& name) const {
        return analytics->EventsNamed("screen_" + name).size();
    }

    bool shown() const { return ui.Find(kPopup)->activeInHierarchy(); }
    // The banner has dropped in and settled.
    void WaitForTheDrop() { StepSeconds(1.2); }

    // Members are initialised in the order they are declared, so the presenter must stay above the
    // popup, whose initialiser reads its parent object.
    PopupManager* presenter;
    GenericPopup* popup;
    testing_support::UiDriver ui{host()};
    int firstPressed = 0;
    int secondPressed = 0;
    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
};

TEST_F(GenericPopupTest, ARequestWhileOneShowsWaitsWithItsOwnTextsAndAction) {
    popup->Open(
        "Out of clovers", "Come back tomorrow", "Okay", "no_clovers", [this] { ++firstPressed; }, false);
    WaitForTheDrop();
    // The last argument decides whether the close button shows: false for the first request, true
    // for this one.
    popup->Open(
        "New song", "A song is yours", "Listen", "new_song", [this] { ++secondPressed; }, true);
    StepFrames(2);
    EXPECT_EQ(ui.ReadText(kTitle), "Out of clovers");
    EXPECT_EQ(ui.ReadText(kCtaText), "Okay");
    EXPECT_FALSE(ui.Find(kClose)->activeSelf());
    EXPECT_EQ(screenEvents("no_clovers"), 1u);
    EXPECT_EQ(screenEvents("new_song"), 0u);  // not seen yet

    ASSERT_TRUE(ui.Tap(kCta));
    EXPECT_EQ(firstPressed, 1);
    EXPECT_EQ(secondPressed, 0);
    WaitForTheDrop();
    EXPECT_TRUE(shown());
    EXPECT_EQ(ui.ReadText(kTitle), "New song");
    EXPECT_EQ(ui.ReadText(kDesc), "A song is yours");
    EXPECT_TRUE(ui.Find(kClose)->activeSelf());
    // One listener means the first request's action was taken off the button. Otherwise this tap
    // would run both and firstPressed would reach 2.
    EXPECT_EQ(popup->_CTAButton->onClick.listenerCount(), 1);
    EXPECT_EQ(screenEvents("new_song"), 1u);

    ASSERT_TRUE(ui.Tap(kCta));
    StepFrames(3);
    EXPECT_EQ(firstPressed, 1);
    EXPECT_EQ(secondPressed, 1);
    EXPECT_FALSE(shown());
    EXPECT_EQ(popup->_CTAButton->onClick.listenerCount(), 0);
    EXPECT_EQ(presenter->currentPopup(), nullptr);
}

TEST_F(GenericPopupTest, ClosingWithTheCloseButtonDropsTheAction) {
    popup->Open(
        "Locked", "Reach level 5", "Okay", "locked", [this] { ++firstPressed; }, true);
    WaitForTheDrop();
    ASSERT_TRUE(ui.Tap(kClose));
    StepSeconds(1.2);
    EXPECT_FALSE(shown());

    // A request without an action is allowed. Pressing its button must just close it and must not
    // run the action left from the request closed before.
    popup->Open("Check back later", "No new levels", "Okay", "no_levels", nullptr, false);
    WaitForTheDrop();
    ASSERT_TRUE(ui.Tap(kCta));
    StepFrames(2);
    EXPECT_EQ(firstPressed, 0);
    EXPECT_FALSE(shown());
}

TEST_F(GenericPopupTest, ARequestBehindAnotherPopupShowsItsTextsAtItsTurn) {
    GameObject* other = GameObject::Create("Other", presenter->_PopupParent.get());
    other->SetActive(false);
    presenter->ShowPopup(other, true, 0.8f, false);
    popup->Open("First", "", "Okay", "first", nullptr, false);
    // Both requests use the same popup object, so writing the texts when Open is called would
    // leave "Second" showing in the first turn.
    popup->Open("Second", "", "Okay", "second", nullptr, false);
    StepFrames(2);
    EXPECT_FALSE(shown());

    // Deactivating the popup that shows is what passes the turn on.
    other->SetActive(false);
    WaitForTheDrop();
    EXPECT_EQ(ui.ReadText(kTitle), "First");
    ASSERT_TRUE(ui.Tap(kCta));
    WaitForTheDrop();
    EXPECT_EQ(ui.ReadText(kTitle), "Second");
}

}  // namespace
