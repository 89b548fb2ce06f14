// Connecting a social account from the settings panel in the game as the program starts it: the
// button follows the linked state, and a second device whose player connects the same social
// account becomes that account and keeps the better progress of both.
#include <string>

#include "app/App.h"
#include "player/EconomyFunctionsLocal.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Gold = Nilo::Enums::Currency;
using Nilo::EconomyFunctionsLocal;
using testing_support::RealGame;

constexpr const char* kSettingsButton = "HubCanvas/Main/Safe/SettingsButton";

void OpenSettings(RealGame& game) {
    ASSERT_TRUE(game.ui().Tap(kSettingsButton));
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.SeesText("Settings")) << game.VisibleTextList();
}

// Taps the sign-in button and steps until its label reads `after`.
void TapSignIn(RealGame& game, const char* before, const char* after) {
    ASSERT_TRUE(game.TapText(before)) << game.VisibleTextList();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText(after); }, 15)) << game.VisibleTextList();
    game.StepSeconds(0.5);
}

class SocialSignInRealGameTest : public testing_support::RealGameTest {};

TEST_F(SocialSignInRealGameTest, ConnectingOnASecondDeviceSwitchesToTheLinkedAccountAndMerges) {
    game.StartToHub();
    const std::string firstId = *Nilo::App::GetPlayerID();
    EconomyFunctionsLocal::SetPlayerCurrency(Gold::GOLD_NOTES, 4321, true);
    RealGame::SkipMapPresentations();  // the closet the gold notes open waits
    OpenSettings(game);
    TapSignIn(game, "Connect Facebook", "Disconnect Facebook");
    EXPECT_EQ(*Nilo::App::GetPlayerID(), firstId) << "linking keeps the account";
    EXPECT_TRUE(game.SeesText(firstId));
    game.StepSeconds(7);  // long enough for the cloud copy to be written
    game.CloseWindow();

    RealGame other(game.cloudDir());
    other.StartToHub();
    const std::string secondId = *Nilo::App::GetPlayerID();
    ASSERT_NE(secondId, firstId) << "before connecting, the second device is a player of its own";
    EconomyFunctionsLocal::SetPlayerCurrency(Gold::TICKETS, 77, true);
    OpenSettings(other);
    TapSignIn(other, "Connect Facebook", "Disconnect Facebook");
    EXPECT_EQ(*Nilo::App::GetPlayerID(), firstId);
    EXPECT_TRUE(other.SeesText(firstId)) << other.VisibleTextList();
    // The account's progress comes in once its cloud profile has been read and merged.
    EXPECT_TRUE(other.StepUntil([] { return EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES) == 4321; }))
        << EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES);
    EXPECT_TRUE(other.SeesText("4,321")) << other.VisibleTextList();
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Gold::TICKETS), 77) << "and this device's stayed";
    for (const auto& line : other.log().Lines())
        EXPECT_EQ(line.text.find("token"), std::string::npos) << line.text;
    RealGame::SkipMapPresentations();
    other.CloseWindow();

    // The next run on the second device starts as the linked account, with the merged profile.
    other.StartToHub();
    EXPECT_EQ(*Nilo::App::GetPlayerID(), firstId);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Gold::GOLD_NOTES), 4321);
    OpenSettings(other);
    EXPECT_TRUE(other.SeesText("Disconnect Facebook")) << other.VisibleTextList();
    other.Quit();
    auto stored = testing_support::StoredProfile(other);
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->dump().find("4321"), std::string::npos);
}

TEST_F(SocialSignInRealGameTest, DisconnectingTurnsTheButtonBackAndSurvivesARestart) {
    game.StartToHub();
    OpenSettings(game);
    TapSignIn(game, "Connect Facebook", "Disconnect Facebook");
    TapSignIn(game, "Disconnect Facebook", "Connect Facebook");
    game.CloseWindow();
    game.StartToHub();
    OpenSettings(game);
    EXPECT_TRUE(game.SeesText("Connect Facebook")) << game.VisibleTextList();
}

}  // namespace
