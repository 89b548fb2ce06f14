/*
 * Plays the closet in the running game, finding objects by their scene paths and reading the texts
 * on screen. One test buys a piece and a set, closes the window and then reads the stored profile
 * and item flags; the others look at the map behind the closet, at the layout of the outfit list
 * and at the texts in each language. Taps are followed by stepped game time, so the checks see the
 * screen after it has reacted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"

namespace {

using engine::Json;
using engine::JsonValue;

// Ends in a slash because Tap adds the rest of the path straight onto it.
constexpr const char* kCloset = "HubCanvas/Screens/Closet/";
constexpr const char* kBuilding = "Map/MapCanvas/Closet/Building";

class ClosetFlowTest : public testing_support::RealGameTest {
protected:
    // A path that finds nothing counts as not shown, so a misspelt path would also pass an
    // EXPECT_FALSE.
    static bool Shown(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // Time is stepped even when the tap failed; the result tells the caller which it was.
    bool Tap(const std::string& tail) {
        const bool tapped = game.ui().Tap(kCloset + tail);
        game.StepSeconds(0.5);
        return tapped;
    }
    // The got-item popup of a purchase shows the item, then fades by itself.
    void GotItem(const std::string& name) {
        // Waits up to two seconds for the name. The four seconds at the end let the popup go
        // before the caller's next tap.
        EXPECT_TRUE(game.StepUntil([&] { return game.SeesText(name); }, 2)) << game.VisibleTextList();
        game.StepSeconds(0.5);
        game.Shot("closet_got_item");
        game.StepSeconds(4);
    }
};

TEST_F(ClosetFlowTest, FromTheClosetBuildingAPieceAndASetAreTriedBoughtWornAndKeptOnDisk) {
    game.StartToHub();
    Nilo::App::m_PlayerProfile->_GoldNoteTut = true;  // the closet's lesson in gold notes was had
    // The balances below follow from this: 1,300 less 180 for the dress is 1,120, and less 159 for
    // the set's two pieces is 961.
    Nilo::EconomyFunctionsLocal::SetPlayerCurrency(Nilo::Enums::Currency::GOLD_NOTES, 1300, true);
    ASSERT_TRUE(game.OpenClosetFromTheMap()) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("1,300")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Tap an item to try it on!"));

    ASSERT_TRUE(Tap("Lists/outfit/Outfit/o_floral_sleeveless_dress/Buy"));
    EXPECT_TRUE(game.SeesText("Buy <sprite=1> 180") || Shown(std::string(kCloset) + "Preview/BuyOutfit"));
    game.Shot("closet_trying_on");
    ASSERT_TRUE(Tap("Preview/BuyOutfit"));
    GotItem("Floral Sleeveless Dress");
    EXPECT_TRUE(game.SeesText("1,120")) << game.VisibleTextList();

    ASSERT_TRUE(Tap("Tabs/set"));
    ASSERT_TRUE(Tap("Lists/set/Sets/set_academia/Buy")) << game.VisibleTextList();
    ASSERT_TRUE(Tap("Preview/BuyOutfit"));
    GotItem("Ready for a day of books and paint.");
    EXPECT_TRUE(game.SeesText("961")) << game.VisibleTextList();
    ASSERT_TRUE(Tap("Tabs/shoes"));
    auto* shoes =
        testing_support::UiDriver::Find(std::string(kCloset) + "Lists/shoes/Shoes/s_academia_shoes/Select");
    ASSERT_TRUE(shoes);
    // Buying the set has also put it on, so its shoes are selected without a tap in this tab.
    EXPECT_TRUE(shoes->GetComponent<engine::Toggle>()->isOn());
    auto* boots =
        testing_support::UiDriver::Find(std::string(kCloset) + "Lists/shoes/Shoes/s_nilos_boots/Select");
    ASSERT_TRUE(boots);
    EXPECT_FALSE(boots->GetComponent<engine::Toggle>()->isOn()) << "one pair of shoes is worn";
    EXPECT_TRUE(game.host().RenderFrame().WritePng(::testing::TempDir() + "closet.png"));
    // The flags of the pieces seen are written as the game goes.
    game.LoseFocus();
    // Some game time passes before the window closes, because everything checked from here on is
    // read from what was stored.
    game.StepSeconds(0.2);
    game.CloseWindow();

    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    // Searched as text, so an id is found wherever it stands in the list.
    const std::string owned = (*profile)["_ItemsOwned"].dump();
    for (const char* id : {"1a2b3c4d-0002-4a10-8b02-0c0d0e0f1012", "1a2b3c4d-0004-4a10-8b04-0c0d0e0f1014",
                           "1a2b3c4d-0005-4a10-8b05-0c0d0e0f1015"})
        EXPECT_NE(owned.find(id), std::string::npos) << id;
    EXPECT_EQ(owned.find("9fc18072"), std::string::npos) << "a set is never owned itself";
    const JsonValue& worn = (*profile)["NiloSkins"];
    EXPECT_EQ(worn["Outfit"], "o_floral_sleeveless_dress");
    EXPECT_EQ(worn["Shoe"], "s_academia_shoes");
    EXPECT_EQ(worn["Head"], "a_artist_cap");
    EXPECT_EQ(Json::GetInt((*profile)["_PlayerEconomy"], "GOLD_NOTES", 0), 961);
    const auto flags =
        engine::Json::Parse(engine::Files::ReadAll(game.DataFile("persistent/items.json")).value_or(""))
            .value;
    // Stops the test before the lookup below if the file could not be read as an object.
    ASSERT_TRUE(flags.is_object()) << "the new flags are kept";
    EXPECT_EQ(flags["1a2b3c4d-0002-4a10-8b02-0c0d0e0f1012"]["IsNew"], false) << "a piece shown is seen";
}

// The closet covers the whole screen: the map is put away behind it (it is not drawn under the
// closet), and comes back when the closet is closed.
TEST_F(ClosetFlowTest, TheMapIsPutAwayWhileTheClosetIsOpenAndComesBackWhenItCloses) {
    game.StartToHub();
    game.SkipMapPresentations();
    ASSERT_TRUE(game.OpenClosetFromTheMap()) << game.VisibleTextList();
    EXPECT_FALSE(Shown("Map/MapCanvas"));
    EXPECT_FALSE(game.SeesText("Tea Shop")) << game.VisibleTextList();

    ASSERT_TRUE(Tap("Close"));
    EXPECT_FALSE(Shown("HubCanvas/Screens/Closet"));
    EXPECT_TRUE(Shown("Map/MapCanvas"));
    // More than being shown: the building must also take a tap where it now stands, without the
    // map being dragged again.
    EXPECT_TRUE(game.ui().IsTappable(kBuilding)) << "the map is where the player left it";
    EXPECT_TRUE(game.SeesText("Test Player")) << game.VisibleTextList();
}

}  // namespace

namespace {

// Looks at the closet straight after its first opening, before a tab is changed or anything is
// tapped.
TEST_F(ClosetFlowTest, TheFirstShowingOfTheClosetListsEveryOutfitBesideThePreviewNotBehindIt) {
    game.StartToHub();
    game.SkipMapPresentations();
    ASSERT_TRUE(game.OpenClosetFromTheMap()) << game.VisibleTextList();
    game.Shot("closet-first-showing");
    for (const char* name : {"Nilo's Outfit", "Bunny Set", "Linen Teddy Overalls", "Floral Sleeveless Dress"})
        EXPECT_TRUE(game.SeesText(name)) << name << ": " << game.VisibleTextList();
    auto* list = testing_support::UiDriver::Find(std::string(kCloset) + "Lists/outfit/Outfit");
    auto* view = engine::RectTransform::Of(testing_support::UiDriver::Find(std::string(kCloset) + "Lists"));
    ASSERT_TRUE(list && view);
    // Seeing a name is not enough, so each cell's whole rectangle must lie inside that of the
    // Lists area.
    for (int i = 0; i < list->childCount(); ++i)
        EXPECT_TRUE(testing_support::Inside(engine::RectTransform::Of(list->GetChild(i))->WorldRect(),
                                            view->WorldRect()))
            << list->GetChild(i)->name;
    // Each picture stands above its name, owned (Nilo's own outfit) or not.
    for (int i = 0; i < list->childCount(); ++i) {
        engine::GameObject* cell = list->GetChild(i);
        const auto picture = engine::RectTransform::Of(cell->Find("IconHolder/Icon"))->WorldRect();
        const auto name = engine::RectTransform::Of(cell->Find("Title"))->WorldRect();
        // Heights grow upwards, and one unit of overlap is allowed: with the top of the name at
        // 200, a picture whose lower edge is at 199 passes and one at 198 fails.
        EXPECT_GE(picture.yMin(), name.yMax() - 1) << cell->name;
    }
}

}  // namespace

namespace {
// In every language the closet's title, tabs, names and buttons keep their texts in place, on
// each tab.
TEST_F(ClosetFlowTest, InEveryLanguageTheClosetKeepsItsTextsInPlaceOnEveryTab) {
    game.StartToHub();
    game.SkipMapPresentations();
    constexpr const char* kBuilding = "Map/MapCanvas/Closet/Building";
    // Drags the map at most four times and stops as soon as the building can be tapped. If it
    // still cannot, the assertion after the loop fails.
    for (int drag = 0; drag < 4 && !game.ui().IsTappable(kBuilding); ++drag) {
        game.Drag({1000, 650}, {700, 250}, 10);
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(game.ui().Tap(kBuilding));
    game.StepSeconds(1);
    int language = 0;
    testing_support::InEachLanguage(game, 0.3, [&] {
        // Counted from 0, so the picture is taken in the fourth language.
        if (language++ == 3) game.Shot("closet-in-german");
        for (const char* tab : {"outfit", "hair", "accessories", "shoes", "set"}) {
            SCOPED_TRACE(tab);
            // A failed assertion leaves only this lambda, which ends the round for this language
            // but does not by itself end the test.
            ASSERT_TRUE(Tap(std::string("Tabs/") + tab));
            const auto spilling = game.SpillingTexts("HubCanvas/Screens/Closet");
            EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
        }
        // Goes back to the first tab, so each language starts from the same one.
        ASSERT_TRUE(Tap("Tabs/outfit"));
    });
}
}  // namespace
