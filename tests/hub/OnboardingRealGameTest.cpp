// A new player's first run, in the game as the program starts it: the name, the first outfit, the
// got-item popup and the map tour; what is kept on disk; and the next start without onboarding.
#include <gtest/gtest.h>

#include <string>

#include "hub/map/MapBuilding.h"
#include "hub/map/MapController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

constexpr const char* kPopup = "PopupCanvas/PopupParent/NewUserDetails";
constexpr const char* kGreeting = "Hi! I'm Nilo. What should I call you?";
constexpr const char* kFloralLine = "I love this flowery dress! It feels like spring.";
constexpr const char* kWelcome = "Welcome to my town! Let me show you around.";
constexpr const char* kOkay = "Map/MapOverlay/Speech/Bubble/Okay";
// The dress's id in the content; the stored list of owned items holds ids, while the worn outfit
// is stored by its skin name.
constexpr const char* kFloralId = "1a2b3c4d-0002-4a10-8b02-0c0d0e0f1012";

class OnboardingRealGameTest : public testing_support::RealGameTest {
protected:
    // The path is relative to the onboarding popup. The 0.3 s pass whether or not the tap landed,
    // so the screen has settled before the caller looks at it.
    bool Tap(const std::string& tail) {
        const bool tapped = game.ui().Tap(std::string(kPopup) + "/" + tail);
        game.StepSeconds(0.3);
        return tapped;
    }
    // An object that does not exist counts as not shown, just like one that is inactive or has an
    // inactive parent.
    static bool Shown(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    bool Logged(const std::string& line) {
        // Searches the whole log kept so far for a part of a line, so a line that was logged once
        // goes on being found.
        for (const auto& entry : game.log().Lines())
            if (entry.text.find(line) != std::string::npos) return true;
        return false;
    }
    void Picture(const std::string& name) {
        // The test checks that the image could be written, not what it shows; the files are for
        // looking at.
        EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + name));
    }
    // What Nilo on the map's marker wears.
    static std::string MapNiloOutfit() {
        // A missing link on the way, be it map, marker, figure or skeleton, ends in an empty
        // string, so the comparison fails with a readable message instead of a crash.
        auto map = Nilo::MapController::Instance();
        auto* nilo = map && map->_NiloLocation ? map->_NiloLocation->gameObject()->Find("Nilo") : nullptr;
        auto* skeleton = nilo ? nilo->GetComponent<engine::SkeletonComponent>() : nullptr;
        return skeleton ? skeleton->Shown("outfit") : std::string();
    }
};

TEST_F(OnboardingRealGameTest, ANewPlayerIsNamedDressedAndToldAboutTheTownThenStartsOnTheMap) {
    // Has to come before the start, since the hub decides on its way up whether to open the
    // onboarding.
    game.MeetOnboarding();
    game.StartToHub();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText(kGreeting); }, 2)) << game.VisibleTextList();
    EXPECT_FALSE(Shown("HubCanvas/Main/Safe/Shop")) << "the hub's bar is closed meanwhile";
    Picture("onboarding_name.png");

    // Too short first, then the name.
    ASSERT_TRUE(Tap("Frame/Name/Field"));
    // Three letters against a minimum of six: the counter shows 3/25 and Confirm must answer with
    // the rule instead of going on.
    game.host().TypeText("Sun");
    game.Step();
    EXPECT_TRUE(game.SeesText("3/25")) << game.VisibleTextList();
    ASSERT_TRUE(Tap("Frame/Name/Confirm"));
    EXPECT_TRUE(game.SeesText("Name must be between 6 - 25 characters.")) << game.VisibleTextList();
    ASSERT_TRUE(Tap("Frame/Name/Field"));
    // The refused text stays in the field and typing adds to it: Sun and ny Fox make Sunny Fox,
    // nine characters, which is within 6 to 25.
    game.host().TypeText("ny Fox");
    game.Step();
    Picture("onboarding_name_typed.png");
    ASSERT_TRUE(Tap("Frame/Name/Confirm"));
    EXPECT_TRUE(game.SeesText("Hi, Sunny Fox!")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Floral Sleeveless Dress")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Linen Teddy Overalls"));
    Picture("onboarding_outfits.png");

    // Another outfit is picked first, to show that the choice can still change and that the last
    // pick is the one given and stored.
    ASSERT_TRUE(Tap("Outfit/EverydayWear"));
    ASSERT_TRUE(Tap("Outfit/FloralSleeveless"));
    EXPECT_TRUE(game.SeesText(kFloralLine)) << game.VisibleTextList();
    Picture("onboarding_floral.png");
    // Tapped directly and not through Tap, whose 0.3 s would pass before the time of the choice is
    // taken on the next line.
    ASSERT_TRUE(game.ui().Tap(std::string(kPopup) + "/Outfit/Done"));
    const double chosen = engine::Time::unscaledTime();
    EXPECT_FALSE(Logged("Starting tutorial"));
    // The got-item popup shows the dress, and fades by itself.
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Floral Sleeveless Dress"); }, 2))
        << game.VisibleTextList();
    EXPECT_FALSE(Shown(kPopup)) << "the onboarding popup is gone";
    game.StepSeconds(0.8);
    Picture("onboarding_got_item.png");
    EXPECT_EQ(MapNiloOutfit(), "art/nilo/clothing/o_floral_sleeveless_dress");

    // The tour starts 4 s after the choice.
    game.StepUntil([&] { return engine::Time::unscaledTime() - chosen >= 3.8; }, 4);
    EXPECT_FALSE(Logged("Starting tutorial"));
    ASSERT_TRUE(game.StepUntil([&] { return Logged("Starting tutorial"); }, 0.4));
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText(kWelcome); }, 3)) << game.VisibleTextList();
    game.StepSeconds(1.5);
    Picture("onboarding_tour.png");
    // Through the tour's speeches, Okay by Okay, until the map is the player's.
    auto school = [] {
        // The school stands for all the buildings: its button being enabled is taken as the sign
        // that the tour is over. A building or button not there yet counts as not ready.
        auto* building = Nilo::MapController::Instance()->BuildingAt(Nilo::Enums::MapLocations::School);
        return building && building->_BuildingBtn && building->_BuildingBtn->enabled();
    };
    EXPECT_FALSE(school()) << "the buildings wait during the tour";
    // Okay cannot be tapped at all times, so a round without it simply waits. Twenty rounds of 1.5
    // s limit the tour to about 30 s, and a tour that hangs then fails the check below instead of
    // looping forever.
    for (int page = 0; page < 20 && !school(); ++page) {
        if (game.ui().IsTappable(kOkay)) game.ui().Tap(kOkay);
        game.StepSeconds(1.5);
    }
    EXPECT_TRUE(school()) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_TRUE(game.ui().IsTappable("HubCanvas/Main/Safe/Shop")) << "the hub's bar is back";
    Picture("onboarding_after_tour.png");
    // The window is closed before the stored profile is read, so the checks see what a player
    // leaves behind on quitting.
    game.CloseWindow();

    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_EQ((*profile)["User"]["Username"], "Sunny Fox");
    // The list is searched as text, so the dress is found wherever it stands among the owned
    // items.
    EXPECT_NE((*profile)["_ItemsOwned"].dump().find(kFloralId), std::string::npos);
    EXPECT_EQ((*profile)["NiloSkins"]["Outfit"], "o_floral_sleeveless_dress");

    // The next start: a named player meets the map, and Nilo wears her dress there. The claw
    // machine her tickets opened is presented now, as after any tour.
    game.StartToHub();
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_FALSE(game.SeesText(kGreeting));
    EXPECT_EQ(MapNiloOutfit(), "art/nilo/clothing/o_floral_sleeveless_dress");
    Picture("onboarding_next_start.png");
    // The message is waited for up to 3 s, because it need not be there on the first frame of the
    // hub.
    EXPECT_TRUE(game.StepUntil(
        [&] {
            return game.SeesText("The claw machine is open! Use your tickets to catch toys for the shelf.");
        },
        3))
        << game.VisibleTextList();
}

}  // namespace
