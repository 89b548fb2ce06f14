// The hub's panels in the game as the program starts it, read in every language: titles on their
// ribbons, labels inside their plates and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"

namespace {

using namespace engine;
using Nilo::Language;

// Walks up to the root, putting each parent's name in front, which gives the form used for taps,
// such as "HubCanvas/Settings/Frame". It names the culprit in failure messages.
std::string PathOf(const GameObject* go) {
    std::string path = go->name;
    for (const GameObject* up = go->parent(); up; up = up->parent()) path = up->name + "/" + path;
    return path;
}

class TextFitRealGameTest : public testing_support::RealGameTest {
protected:
    // Each language in turn, as the language list switches them; `look` checks the screen.
    void InEveryLanguage(const std::function<void()>& open, const std::function<void()>& close,
                         const char* under) {
        // Each pass opens the panel afresh after the language switch and closes it again, so the
        // next language starts from the same screen. An ASSERT inside one of the callbacks leaves
        // that callback only, and the pass goes on.
        testing_support::InEachLanguage(game, 0, [&] {
            open();
            // Gives the panel time to arrive before its texts are measured.
            game.StepSeconds(1);
            // Looks only below the given path, so texts elsewhere on the screen cannot fail the
            // check.
            const auto spilling = game.SpillingTexts(under);
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
            close();
            game.StepSeconds(0.5);
        });
    }
};

TEST_F(TextFitRealGameTest, EveryPopupTitleOfTheHubSitsOnItsFramesRibbon) {
    game.StartToHub();
    // The test opens no popup and steps no frames of its own, so the layout is brought up to date
    // here before positions are read.
    Canvas::ForceUpdateCanvases();
    int frames = 0;
    for (Image* image : FindObjectsOfType<Image>(true)) {
        // Popups are recognised by their frame sprite, not by a list of names, so a new popup
        // using that sprite is covered without touching the test.
        if (!image->sprite() || image->sprite()->name != "ui/popup_frame") continue;
        const auto off = testing_support::TitleOffRibbon(*image->gameObject());
        // An empty result means there is no title offset to judge; such a frame is neither checked
        // nor counted.
        if (!off) continue;
        ++frames;
        // The offset may go either way, hence the absolute value: -15 and 15 pass, 16 does not.
        EXPECT_LE(std::abs(*off), 15) << PathOf(image->gameObject());
    }
    // Keeps the test from passing on nothing: if the sprite were renamed, the loop would skip
    // every image and no check would run.
    EXPECT_GE(frames, 5);
}

TEST_F(TextFitRealGameTest, TheSettingsAndTheLanguageListKeepTheirTextsInPlaceInEveryLanguage) {
    game.StartToHub();
    testing_support::RealGame::SkipMapPresentations();
    InEveryLanguage([&] { ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/SettingsButton")); },
                    [&] { ASSERT_TRUE(game.ui().Tap("HubCanvas/Settings/Frame/Close")); },
                    "HubCanvas/Settings");
    // The language list is reached through the settings, so opening takes two taps with a wait
    // between, and closing undoes them in reverse: first the list, then the settings beneath it.
    InEveryLanguage(
        [&] {
            ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/SettingsButton"));
            game.StepSeconds(0.5);
            ASSERT_TRUE(game.ui().Tap("HubCanvas/Settings/Frame/Language"));
        },
        [&] {
            ASSERT_TRUE(game.ui().Tap("HubCanvas/LanguageList/Window/Close"));
            game.StepSeconds(0.5);
            ASSERT_TRUE(game.ui().Tap("HubCanvas/Settings/Frame/Close"));
        },
        "HubCanvas/LanguageList");
}

// The shop is its own screen, so only the texts under its path are measured.
TEST_F(TextFitRealGameTest, TheShopKeepsItsTextsInPlaceInEveryLanguage) {
    game.StartToHub();
    testing_support::RealGame::SkipMapPresentations();
    InEveryLanguage([&] { ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Shop")); },
                    [&] { ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/Shop/Close")); },
                    "HubCanvas/Screens/Shop");
}

TEST_F(TextFitRealGameTest, TheNotEnoughGoldNotesPopupOfTheClosetKeepsItsTextsInPlaceInEveryLanguage) {
    game.StartToHub();
    testing_support::RealGame::SkipMapPresentations();
    Nilo::App::m_PlayerProfile->_GoldNoteTut = true;  // the closet's lesson in gold notes was had
    ASSERT_TRUE(game.OpenClosetFromTheMap()) << game.VisibleTextList();
    const std::string closet = "HubCanvas/Screens/Closet/";
    const std::string popup = "PopupCanvas/PopupParent/NotEnoughGoldNotes";
    // Limits the screenshot to the first language in turn; the text check still runs for all of
    // them.
    bool first = true;
    testing_support::InEachLanguage(game, 0.5, [&] {
        // A new player's few gold notes do not buy the dress tried on.
        ASSERT_TRUE(game.ui().Tap(closet + "Lists/outfit/Outfit/o_floral_sleeveless_dress/Buy"));
        game.StepSeconds(0.5);
        // Asks to buy what is being tried on. With too few gold notes this must bring up the popup
        // measured below.
        ASSERT_TRUE(game.ui().Tap(closet + "Preview/BuyOutfit"));
        game.StepSeconds(1);
        if (first) game.Shot("closet-not-enough-gold-notes");
        first = false;
        const auto spilling = game.SpillingTexts(popup);
        EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
        // The popup has its own canvas and has to be closed before the closet can be tapped again.
        ASSERT_TRUE(game.ui().Tap(popup + "/Frame/Close"));
        game.StepSeconds(1.5);
        // The same button is tapped at the start of each pass and again here. The even number of
        // taps brings the try-on back to where it began, so the next language starts with the same
        // step.
        ASSERT_TRUE(game.ui().Tap(closet + "Lists/outfit/Outfit/o_floral_sleeveless_dress/Buy"));
        game.StepSeconds(0.5);
    });
}

TEST_F(TextFitRealGameTest, TheStreakCardsPiecesLieInsideItsPaperRim) {
    game.StartToHub();
    testing_support::RealGame::SkipMapPresentations();
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Shop"));
    game.StepSeconds(1);
    const std::string card = "HubCanvas/Screens/Shop/Rows/gifts_for_nilo/Streak";
    // The rectangles below are read straight from the layout, so it must be current.
    Canvas::ForceUpdateCanvases();
    const auto* paper = RectTransform::Of(testing_support::UiDriver::Find(card));
    // Stops here if the card was not found, since the lines below read its size.
    ASSERT_NE(paper, nullptr);
    // The paper's rim, in screen pixels.
    const float rim = 24 * paper->WorldRect().height / paper->rect().height;
    const Rect inside = paper->WorldRect();
    for (const char* piece : {"LearnMore", "StreakBasic/DayProgress", "StreakBasic/StreakSlider",
                              "StreakBasic/Description", "Available/Today/DayCounter"}) {
        SCOPED_TRACE(piece);
        const auto* rect = RectTransform::Of(testing_support::UiDriver::Find(card + "/" + piece));
        ASSERT_NE(rect, nullptr);
        const Rect at = rect->WorldRect();
        // The paper is narrowed by the rim on all four sides; touching the inner edge still
        // passes.
        EXPECT_GE(at.xMin(), inside.xMin() + rim);
        EXPECT_LE(at.xMax(), inside.xMax() - rim);
        EXPECT_GE(at.yMin(), inside.yMin() + rim);
        EXPECT_LE(at.yMax(), inside.yMax() - rim);
    }
}

}  // namespace
