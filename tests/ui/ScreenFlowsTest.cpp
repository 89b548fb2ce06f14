/*
 * Plays the real game up to its hub and drives it as a player would, with taps, drags and passing
 * time, then checks what is seen, heard and stored. Time moves only when a test steps it, so each
 * animation or fade is given its frames before the result is read. Objects are found by their path
 * in the scene, which ties these tests to the names in the hub. The lookups come after the hub is
 * reached, when those objects exist.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "hub/map/GameSelector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/LocalSaveFunctions.h"
#include "support/RealGame.h"
#include "support/UiDriver.h"
#include "ui/CoinController1.h"
#include "ui/SoundRecorder.h"
#include "ui/TabController.h"
#include "ui/UIAttractor.h"

namespace {

using namespace engine;
using Nilo::Enums::Currency;
using testing_support::RealGame;
using testing_support::UiDriver;

constexpr const char* kGold = "HubCanvas/Main/Safe/Currencies/GoldNotes";
constexpr const char* kCards = "HubCanvas/Screens/GameSelector/Cards";

// Reads the saved file and not the balance in memory, so a match proves that the change reached
// the disk. A missing file, text that cannot be unpacked or a profile without an economy gives an
// empty result, which equals no number and so fails the comparison; a currency missing from the
// economy gives -1.
std::optional<int> StoredBalance(const RealGame& game, Currency currency) {
    auto stored = Files::ReadAll(game.DataFile("files/PlayerProfile.json"));
    auto text = stored ? Nilo::LocalSaveFunctions::DecompressString(*stored) : std::nullopt;
    auto parsed = text ? Json::Parse(*text) : JsonParseResult{};
    if (!parsed.ok() || !parsed.value.contains("_PlayerEconomy")) return std::nullopt;
    return Json::GetInt(parsed.value["_PlayerEconomy"], EnumNames<Currency>::ToName(currency), -1);
}

class ScreenFlowsTest : public testing_support::RealGameTest {};

TEST_F(ScreenFlowsTest, AGrantedCurrencyFliesIntoItsCounterWhichCountsUp) {
    game.StartToHub();
    // Whatever balance the game starts with is taken as the base, so the test does not depend on
    // the starting gift.
    const int before = Nilo::EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    EXPECT_EQ(UiDriver::ReadText(std::string(kGold) + "/Amount"), std::to_string(before));

    // A reward given from the shop button's corner of the screen, as a reward screen does.
    Nilo::EconomyFunctionsLocal::IncrementPlayersBalance(Currency::GOLD_NOTES, 25, false);
    auto* from = RectTransform::Of(UiDriver::Find("HubCanvas/Main/Safe/Shop"));
    auto* counter = UiDriver::Find(kGold)->GetComponent<UIAttractor>();
    // The balance has already been raised; the flight only presents it. It is therefore told both
    // ends of the count, before and before + 25.
    WordConnect::CoinController1::Instance()->ShowAnimation(from, counter, before, before + 25, 10, 80, 5100);

    std::vector<int> shown;
    for (int frame = 0; frame < 150; ++frame) {
        game.Step();
        const int now = std::stoi(UiDriver::ReadText(std::string(kGold) + "/Amount"));
        // Keeps a number only when it differs from the last one. A counter that ran backwards
        // would still leave its trace here, and the check for a strict rise below would catch it.
        if (shown.empty() || shown.back() != now) shown.push_back(now);
    }
    // Four values are the start, the end and at least two between, so a jump straight to the total
    // fails.
    ASSERT_GE(shown.size(), 4u) << "the counter counts up in steps";
    EXPECT_EQ(shown.front(), before);
    EXPECT_EQ(shown.back(), before + 25);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_TRUE(game.SeesText(std::to_string(before + 25))) << game.VisibleTextList();
    EXPECT_EQ(StoredBalance(game, Currency::GOLD_NOTES), before + 25);
}

TEST_F(ScreenFlowsTest, TheSelectorOpensOnItsTabScrolledToTheHighlightedCard) {
    game.StartToHub();
    auto registry = Nilo::ReferenceHolder::Instance();
    auto* selector = registry->_GameSelector->GetComponent<Nilo::GameSelector>();
    auto* scroll = UiDriver::Find(kCards)->GetComponent<ScrollRect>();
    // Half the width of the 1280-pixel screen.
    const float middle = 640;
    // Measured before the selector opens, to have something to compare the scrolled position with.
    const float offBefore =
        std::abs(game.ui().ScreenPoint(std::string(kCards) + "/Words/WordPuzzles").x - middle);

    // Counts the calls of the callback handed over on opening; after the tap on Play it must have
    // run exactly once.
    int followed = 0;
    registry->StartRoutine(registry->OpenGameSelector(Nilo::Enums::MainGames::WordPuzzles, -1, false, true,
                                                      [&] { ++followed; }));
    game.StepSeconds(1.2);
    EXPECT_EQ(selector->_TabController->prevIndex, 1);
    // 0 is one end of the scroll range, so the card may not be able to reach the exact middle. The
    // next check therefore asks only that it came nearer.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
    EXPECT_LT(std::abs(game.ui().ScreenPoint(std::string(kCards) + "/Words/WordPuzzles").x - middle),
              offBefore);
    EXPECT_TRUE(game.ui().IsTappable(std::string(kCards) + "/Words/WordPuzzles/Play"));
    EXPECT_FALSE(game.ui().IsTappable(std::string(kCards) + "/Words/WordSearch/Info")) << "under the fade";

    ASSERT_TRUE(game.ui().Tap(std::string(kCards) + "/Words/WordPuzzles/Play"));
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(registry->_CurrentWordGame, Nilo::Enums::MainGames::WordPuzzles);
}

TEST_F(ScreenFlowsTest, ADragThatStartsOnAPlayButtonScrollsTheCardsAndStartsNothing) {
    game.StartToHub();
    ASSERT_TRUE(game.TapText("School"));
    game.StepSeconds(0.5);
    auto* scroll = UiDriver::Find(kCards)->GetComponent<ScrollRect>();
    const float position = scroll->horizontalNormalizedPosition();
    // Pulling the cards 220 to the right moves the view towards their left end, so the position
    // falls. It can only do so if the selector opened somewhere above 0.
    ASSERT_TRUE(game.ui().Drag(std::string(kCards) + "/Words/WordPuzzles/Play", {220, 0}));
    game.StepSeconds(1);
    EXPECT_LT(scroll->horizontalNormalizedPosition(), position);
    // The controller may not exist when no word game has been started, so null and inactive both
    // count as no game.
    auto words = Nilo::ReferenceHolder::Instance()->_WordController;
    EXPECT_FALSE(words && words->activeInHierarchy()) << "the press ended without starting a game";
    // Waits longer for a start that was merely delayed: it would show as another scene or as a
    // card that can no longer be tapped.
    game.StepSeconds(1.5);
    EXPECT_EQ(game.ActiveScene(), "Map");
    EXPECT_TRUE(game.ui().IsTappable(std::string(kCards) + "/Words/WordPuzzles/Play"));
}

TEST_F(ScreenFlowsTest, TheHubsButtonsClickAndTheCoinsRing) {
    game.StartToHub();
    // Shared with the device, so the test can read the list after the audio module has taken the
    // device over. The swap comes after the hub is reached, which keeps sounds of the start-up out
    // of the count.
    auto shots = std::make_shared<std::vector<testing_support::RecordingAudioDevice::Shot>>();
    Engine::Current().Module<AudioModule>().SetDevice(
        std::make_unique<testing_support::RecordingAudioDevice>(shots));
    ASSERT_TRUE(game.TapText("School"));
    game.StepSeconds(0.5);
    ASSERT_EQ(shots->size(), 1u);
    EXPECT_EQ(shots->at(0).clip, "sounds/button_click");

    auto* counter = UiDriver::Find(kGold)->GetComponent<UIAttractor>();
    // Works without a rectangle to fly from. The click is still in the list, so 2 means one coin
    // sound in the first 0.2 seconds.
    WordConnect::CoinController1::Instance()->ShowAnimation(nullptr, counter, 0, 5, 5, 80, 5100);
    game.StepSeconds(0.2);
    ASSERT_EQ(shots->size(), 2u);
    EXPECT_EQ(shots->at(1).clip, "sounds/coin");
}

TEST_F(ScreenFlowsTest, TheHudKeepsToTheSafeAreaThroughATurnAndAResize) {
    game.Start();
    // A phone with a camera hole on the left.
    Screen::SetCutouts({Rect(0, 320, 50, 80)});
    // Set before the hub is reached, so the HUD is laid out with the hole already there.
    Screen::SetSafeArea({64, 0, 1216, 720});
    ASSERT_TRUE(game.StepToHub());
    // Looks the object up on each call, so both edges are those of the present layout.
    const auto right = [&] {
        return RectTransform::Of(UiDriver::Find("HubCanvas/Main/Safe"))->WorldRect().xMax();
    };
    const auto left = [&] {
        return RectTransform::Of(UiDriver::Find("HubCanvas/Main/Safe"))->WorldRect().xMin();
    };
    // The edges are read from the layout, which must be brought up to date first; the same is done
    // after each change below.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(left(), 64, 0.5f);
    EXPECT_NEAR(right(), 1280, 0.5f);
    EXPECT_TRUE(game.ui().IsTappable("HubCanvas/Main/Safe/Shop"));

    // Turned round: the hole is on the right now.
    Screen::SetSafeArea({0, 0, 1216, 720});
    Screen::SetOrientation(DeviceOrientation::LandscapeRight);
    // The window keeps its size here, so only the orientation watch can notice the change, and it
    // may take about a second. The right edge then lies at 1280 - 64 = 1216.
    game.StepSeconds(1.1);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(left(), 0, 0.5f);
    EXPECT_NEAR(right(), 1216, 0.5f);

    // A window made smaller keeps the stored rectangle fresh.
    Screen::SetSafeArea({0, 0, 1000, 600});
    // The size comes after the safe area, so whatever answers the resize finds the new rectangle
    // in place.
    Screen::Set(1000, 600);
    game.StepFrames(2);
    EXPECT_EQ(Nilo::Config::Constants::safeAreaFullscreen, Rect(0, 0, 1000, 600));
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(right(), 1000, 0.5f);
    EXPECT_TRUE(game.ui().IsTappable("HubCanvas/Main/Safe/Shop"));
}

}  // namespace
