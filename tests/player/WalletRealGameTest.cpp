// The wallet, the name and the account merge in the game as the program starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/App.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "support/Onboarded.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Currency = Nilo::Enums::Currency;
using Nilo::EconomyFunctionsLocal;
using testing_support::RealGame;
using testing_support::RealGameTest;
using testing_support::StoredProfile;

constexpr const char* kNameEdit = "HubCanvas/Main/Safe/UsernameEdit/Edit";

class WalletRealGameTest : public RealGameTest {
protected:
    // The hub's name plate in edit mode, the name given at onboarding taken off letter by letter
    // and "Zz" typed in its place.
    void TypeANameTooShort() {
        ASSERT_TRUE(game.ui().Tap(kNameEdit));
        for (std::size_t i = 0; i < std::string_view(testing_support::kOnboardedName).size(); ++i) {
            game.host().Key(engine::KeyCode::Backspace, true);
            game.Step();
            game.host().Key(engine::KeyCode::Backspace, false);
        }
        game.host().TypeText("Zz");
        game.Step();
    }
};

TEST_F(WalletRealGameTest, TheTopBarShowsTheBalancesAndAChangeIsOnDiskASecondLater) {
    game.StartToHub();
    EXPECT_TRUE(game.SeesText("2")) << "a new player's two tickets; " << game.VisibleTextList();

    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, 12345, true);
    game.Step();
    EXPECT_TRUE(game.SeesText("12,345")) << game.VisibleTextList();
    game.StepSeconds(1.2);
    auto stored = StoredProfile(game);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["_PlayerEconomy"]["GOLD_NOTES"], 12345);

    game.SkipMapPresentations();  // the next start shows the hub's own bar, not the closet
    game.CloseWindow();
    game.StartToHub();
    EXPECT_TRUE(game.SeesText("12,345")) << game.VisibleTextList();
}

TEST_F(WalletRealGameTest, ACurrencyIconExplainsItsCurrency) {
    game.StartToHub();
    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/Currencies/Tickets/Info"));
    game.StepSeconds(1);
    EXPECT_TRUE(game.SeesText("Tickets")) << game.VisibleTextList();
    EXPECT_TRUE(game.SeesText("Tickets play the claw machine, where you can win toys."));
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(1);
    EXPECT_FALSE(game.SeesText("Tickets play the claw machine, where you can win toys."));
}

TEST_F(WalletRealGameTest, ANameTypedOnTheHubIsSavedAndShownAtTheNextStart) {
    game.StartToHub();
    TypeANameTooShort();
    ASSERT_TRUE(game.ui().Tap(kNameEdit));
    game.Step();
    EXPECT_TRUE(game.SeesText("Name must be between 6 - 25 characters.")) << game.VisibleTextList();

    ASSERT_TRUE(game.ui().Tap("HubCanvas/Main/Safe/UsernameEdit/Field"));
    game.host().TypeText("Sunny Fox");
    game.Step();
    game.host().Key(engine::KeyCode::Return, true);
    game.Step();
    game.host().Key(engine::KeyCode::Return, false);
    game.Step();
    EXPECT_TRUE(game.SeesText("ZzSunny Fox")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("Name must be between 6 - 25 characters."));
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_User.Username, "ZzSunny Fox");

    game.SkipMapPresentations();  // the next start shows the hub's own bar, not a new place
    game.CloseWindow();
    auto stored = StoredProfile(game);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ((*stored)["User"]["Username"], "ZzSunny Fox");
    game.StartToHub();
    EXPECT_TRUE(game.SeesText("ZzSunny Fox")) << game.VisibleTextList();
}

// The hint under the name plate of a name too short stays on the screen, in one line, in every
// language.
TEST_F(WalletRealGameTest, TheTooShortNameHintStaysOnScreenInEveryLanguage) {
    game.StartToHub();
    game.SkipMapPresentations();
    TypeANameTooShort();
    bool first = true;
    testing_support::InEachLanguage(game, 0.2, [&] {
        ASSERT_TRUE(game.ui().Tap(kNameEdit));
        game.Step();
        if (first) game.Shot("name-hint");
        first = false;
        auto* help = testing_support::UiDriver::Find("HubCanvas/Main/Safe/UsernameEdit/Help");
        ASSERT_TRUE(help && help->activeInHierarchy());
        engine::Canvas::ForceUpdateCanvases();
        const engine::Rect at = engine::RectTransform::Of(help)->WorldRect();
        EXPECT_GE(at.xMin(), 0);
        EXPECT_LE(at.xMax(), 1280);  // the headless screen
        const auto spilling = game.SpillingTexts("HubCanvas/Main/Safe/UsernameEdit");
        EXPECT_TRUE(spilling.empty()) << testing_support::Lines(spilling);
    });
}

// Two devices of one account: what the first one saved to the cloud is merged into the second
// one's fresh profile when it starts.
TEST_F(WalletRealGameTest, ASecondDeviceMergesTheCloudProfileAtStart) {
    game.StartToHub();
    EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::CLOVER, 640, true);
    Nilo::App::m_PlayerProfile->_User.Username = "FirstPhone";
    game.StepSeconds(6);
    Nilo::App::SaveAllData(false, true);
    game.StepSeconds(1);
    game.Quit();

    // The new phone signs in to the same account (its credentials, as a social sign-in brings them).
    RealGame second(game.cloudDir());
    std::filesystem::copy_file(game.DataFile("backend-session.json"),
                               second.DataFile("backend-session.json"));
    second.StartToHub();
    second.StepSeconds(2);
    // The new phone presents the claw machine first (the player has tickets): Okay, then the
    // machine's screen, closed again.
    ASSERT_TRUE(second.TapText("Okay")) << second.VisibleTextList();
    second.StepSeconds(0.5);
    ASSERT_TRUE(second.TapText("Claw Machine")) << second.VisibleTextList();
    second.StepSeconds(1);
    ASSERT_TRUE(second.ui().Tap("HubCanvas/Screens/ClawMachine/Back")) << second.VisibleTextList();
    second.StepSeconds(1);
    EXPECT_TRUE(second.SeesText("640")) << second.VisibleTextList();
    EXPECT_TRUE(second.SeesText("FirstPhone")) << "a profile never saved here takes the cloud's name";
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_PlayerEconomy.Get(Currency::TICKETS), 2)
        << "the larger of the two wallets, not their sum";
    second.Quit();
}

}  // namespace
