// The capsule machine in the game as the program starts it: a full lucky box opens it, the spin
// rolls out the box's game, and the prize-won screen grants and saves what the box held.
#include <cmath>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerLocalProfile.h"
#include "player/PlayerProfile.h"
#include "rewards/GachaWin.h"
#include "rewards/Gachapon.h"
#include "rewards/gachapongame/BubblePopController.h"
#include "rewards/gachapongame/GrassBeltController.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Nilo::App;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;

constexpr const char* kMachine = "HubCanvas/Gachapon";

bool Showing(const std::string& path) {
    auto* object = testing_support::UiDriver::Find(path);
    return object && object->activeInHierarchy();
}

class GachaponTest : public testing_support::RealGameTest {
protected:
    // The lucky box after `opened` boxes, full, opened from its hub button.
    void OpenBox(int opened) {
        auto& box = App::m_PlayerProfile->_LuckyBox;
        box.Opened = opened;
        box.Count = box.Cadence();
        game.ui().Find("HubCanvas/Main/Safe/LuckyBox")->SetActive(false);
        game.ui().Find("HubCanvas/Main/Safe/LuckyBox")->SetActive(true);
        game.Step();
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/LuckyBox"));
        game.StepSeconds(0.5);
        ASSERT_TRUE(Showing(kMachine)) << game.VisibleTextList();
    }
    // Spin, the capsule rolled out and opened.
    void SpinToPlay() {
        game.StepSeconds(3.2);
        ASSERT_TRUE(game.TapText("Spin")) << game.VisibleTextList();
        ASSERT_TRUE(game.StepUntil([] { return Showing(std::string(kMachine) + "/Play"); }, 6));
        game.StepSeconds(0.5);
    }
};

TEST_F(GachaponTest, TheFirstBoxPlaysTheLuckyBoxAndItsSongGoesStraightToThePlayer) {
    game.StartToHub();
    OpenBox(0);
    EXPECT_EQ(App::m_PlayerProfile->_LuckyBox.Opened, 1);
    game.StepSeconds(3.2);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_machine.png");
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Lucky Box")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_opened.png");
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Showing(kMachine));
    ASSERT_TRUE(Showing("HubCanvas/LuckyBoxGame")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_lucky_box.png");
    ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckyBoxGame/Gift1"));
    game.ui().Tap("HubCanvas/LuckyBoxGame/Gift0");  // a second tap opens nothing more
    game.StepSeconds(0.6);
    EXPECT_TRUE(Showing("HubCanvas/LuckyBoxGame/Gift1/Prize"));
    EXPECT_FALSE(Showing("HubCanvas/LuckyBoxGame/Gift0/Prize"));
    game.StepSeconds(2);
    // One song: the prize-won screen leaves at once for the got-song popup.
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 3))
        << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("New Song!")) << game.VisibleTextList();
    game.StepSeconds(1);
    EXPECT_EQ(engine::FindObjectOfType<Nilo::GachaWin>(), nullptr);
    EXPECT_FALSE(App::m_PlayerLocalProfile->firstGacha);
    game.CloseWindow();
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    bool owned = false;
    for (const auto& id : (*stored)["_SongsOwned"])
        owned = owned || id.get<std::string>() ==
                             std::string(Nilo::Enums::GetGuidFromSong(Nilo::Enums::Songs::SweetDance));
    EXPECT_TRUE(owned);
}

TEST_F(GachaponTest, AGameNotInTheGameYetStillGivesItsPrizeWhichFliesInOnTheClaim) {
    game.StartToHub();
    const int gold = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    OpenBox(4);  // the fifth box: the wishing tree with 50 gold notes, 500 clovers and a song
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Wishing Tree")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), gold + 50) << "granted as it opens";
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 500);
    game.StepSeconds(0.5);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_win.png");
    ASSERT_TRUE(game.TapText("Claim")) << game.VisibleTextList();
    game.StepSeconds(2.4);
    EXPECT_TRUE(Showing("HubCanvas/GachaWin"));
    game.StepSeconds(1);
    EXPECT_EQ(engine::FindObjectOfType<Nilo::GachaWin>(), nullptr);
    game.StepSeconds(1);
    EXPECT_TRUE(Nilo::ReferenceHolder::Instance()->_Map->activeInHierarchy()) << "back on the hub map";
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_EQ(engine::Json::GetInt((*stored)["_PlayerEconomy"], "GOLD_NOTES", -1), gold + 50);
}

TEST_F(GachaponTest, ABoxOpenedWhenTheAppStopsBeforeItsPrizeIsFullAgainNextTime) {
    game.StartToHub();
    OpenBox(0);
    EXPECT_TRUE(App::m_PlayerProfile->_LuckyBox.Pending);
    game.CloseWindow();  // saved while the machine is up
    auto stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(engine::Json::GetBool((*stored)["LuckyBox"], "Pending", false));

    game.StartToHub();
    const auto& box = App::m_PlayerProfile->_LuckyBox;
    EXPECT_EQ(box.Opened, 0);
    EXPECT_EQ(box.Count, box.Cadence());
    EXPECT_FALSE(box.Pending);
    EXPECT_TRUE(game.log().Contains("a lucky box was opened without its prize being saved"));

    // Played to its prize this time: the record is saved without the mark.
    OpenBox(0);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap("HubCanvas/LuckyBoxGame/Gift0"));
    game.StepSeconds(3);
    stored = testing_support::StoredProfile(game);
    ASSERT_TRUE(stored);
    EXPECT_FALSE((*stored)["LuckyBox"].contains("Pending"));
    EXPECT_EQ(engine::Json::GetInt((*stored)["LuckyBox"], "Opened", -1), 1);
}

TEST_F(GachaponTest, TheSecondBoxsLuckySpinStopsOnPencilPaintbrushAndAcornInTurn) {
    game.StartToHub();
    OpenBox(1);
    SpinToPlay();
    EXPECT_TRUE(game.SeesText("Lucky Spin")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string spin = "HubCanvas/LuckySpinGame";
    ASSERT_TRUE(Showing(spin)) << game.VisibleTextList();
    const char* expected[] = {"icons/pencil", "icons/paintbrush", "icons/acorn"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(game.ui().Tap(spin + "/Spin"));
        game.ui().Tap(spin + "/Spin");  // pressed again while it turns: nothing
        game.StepSeconds(2.3);
        const std::string slot = spin + "/Won/Prize" + std::to_string(i);
        ASSERT_TRUE(Showing(slot));
        EXPECT_FALSE(Showing(spin + "/Won/Waiting" + std::to_string(i)));
        EXPECT_EQ(game.ui().Find(slot)->GetComponent<engine::Image>()->sprite()->name, expected[i]);
        const float angle = game.ui().Find(spin + "/Wheel/Disc")->transform.localEulerZ;
        EXPECT_NEAR(std::fmod(std::fmod(angle, 360.0f) + 360.0f, 45.0f), 0, 0.5f) << angle;
        if (i == 0) game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_lucky_spin.png");
    }
    EXPECT_FALSE(Showing(spin + "/Spin"));
    const int pencils = EconomyFunctionsLocal::GetCurrency(Currency::PENCIL);
    game.StepSeconds(2.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), pencils + 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PAINTBRUSH), 1);
}

TEST_F(GachaponTest, TheFourthBoxsGrassBeltRidesTenUnitsAFrameAndStopsOnItsSong) {
    game.StartToHub();
    OpenBox(3);
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.Step();
    const std::string belt = "HubCanvas/GrassBeltGame";
    ASSERT_TRUE(Showing(belt)) << game.VisibleTextList();
    auto x = [&] {
        return engine::RectTransform::Of(game.ui().Find(belt + "/Panel/Box0"))->anchoredPosition().x;
    };
    game.Step();
    const float before = x();
    game.StepFrames(5, 0.05);  // long frames move it no further
    EXPECT_FLOAT_EQ(x(), before + 50);
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_grass_belt.png");
    ASSERT_TRUE(game.ui().Tap(belt + "/Stop"));
    game.StepSeconds(2.2);
    auto* controller =
        game.ui().Find(belt)->GetComponent<Nilo::GachaponGame::GrassBelt::GrassBeltController>();
    ASSERT_NE(controller->chosen(), nullptr);
    game.StepSeconds(1.1);
    EXPECT_NEAR(controller->chosen()->anchoredPosition().x, 0, 0.01f);
    // The fourth box's prize is the song Ice Cafe alone: straight to the got-song popup.
    ASSERT_TRUE(game.StepUntil([] { return Showing("PopupCanvas/PopupParent/GotSong"); }, 5))
        << game.VisibleTextList();
    game.StepSeconds(0.5);
    EXPECT_FALSE(Showing(belt)) << "faded out and gone";
}

TEST(GrassBeltTest, TheBoxWonIsTheNearestLeftOfTheMiddle) {
    using Nilo::GachaponGame::GrassBelt::GrassBeltController;
    struct Row {
        const char* name;
        std::vector<float> xs;
        int chosen;
    };
    const Row rows[] = {
        {"the nearest on the left, though one on the right is nearer", {-30, 5, 190, -250}, 0},
        {"none on the left: the nearest of all", {10, 230, 450}, 0},
        {"right on the middle is not left of it", {0, -200}, 1},
        {"no boxes", {}, -1},
    };
    for (const Row& row : rows) EXPECT_EQ(GrassBeltController::ChooseBox(row.xs), row.chosen) << row.name;
}

TEST_F(GachaponTest, TheThirdBoxsBalloonsRevealThePrizeInOrderWhicheverIsPopped) {
    game.StartToHub();
    const int pencils = EconomyFunctionsLocal::GetCurrency(Currency::PENCIL);
    const int clovers = EconomyFunctionsLocal::GetCurrency(Currency::CLOVER);
    OpenBox(2);  // the third box: a pencil, 50 gold notes and 50 clovers
    SpinToPlay();
    ASSERT_TRUE(game.TapText("Play"));
    game.StepSeconds(0.5);
    const std::string pop = "HubCanvas/BalloonPopGame";
    ASSERT_TRUE(Showing(pop)) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Tap a balloon to pop it!")) << game.VisibleTextList();
    game.host().RenderFrame().WritePng(::testing::TempDir() + "gachapon_balloons.png");
    auto icon = [&](int i) {
        return game.ui()
            .Find(pop + "/Prize" + std::to_string(i))
            ->GetComponent<engine::Image>()
            ->sprite()
            ->name;
    };
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon2"));
    game.ui().Tap(pop + "/Balloon2");  // a double tap spends one shot
    game.StepSeconds(0.3);
    EXPECT_FALSE(Showing(pop + "/Balloon2"));
    EXPECT_EQ(icon(2), "icons/pencil") << "the first entry, on the first balloon popped";
    auto* controller =
        game.ui().Find(pop)->GetComponent<Nilo::GachaponGame::BubblePop::BubblePopController>();
    EXPECT_EQ(controller->balloonsLeft, 2);
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon0"));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.ui().Tap(pop + "/Balloon1"));
    game.StepSeconds(0.5);
    EXPECT_EQ(icon(0), "icons/gold_note");
    EXPECT_EQ(icon(1), "icons/clover");
    game.StepSeconds(2.5);
    ASSERT_TRUE(Showing("HubCanvas/GachaWin")) << game.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::PENCIL), pencils + 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::CLOVER), clovers + 50);
}

}  // namespace
