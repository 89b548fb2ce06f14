// The ad roads in the game as the program starts it, with the local house ads of a desktop run.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/Config.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "player/UserFunctions.h"
#include "services/AdRewardButton.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"

namespace {

using Nilo::AdRewardButton;
using Nilo::EconomyFunctionsLocal;
using Nilo::Enums::Currency;
using testing_support::RealGame;

class AdRealGameTest : public testing_support::RealGameTest {
protected:
    // The ad units of this install, as a release sets them.
    void SetAdUnits() {
        std::ofstream(game.DataFile("services.json"))
            << R"({"ad_interstitial_unit_id":"0a1b2c3d4e5f6071","ad_rewarded_unit_id":"8192a3b4c5d6e7f8"})";
    }
    // A rewarded-ad button on the hub's shop button, as a screen puts one on its own button.
    static AdRewardButton* HubAdButton() {
        auto registry = Nilo::ReferenceHolder::Instance();
        return registry->_Safe->Find("Shop")->AddComponent<AdRewardButton>();
    }
    std::string StoredPreferences() const {
        return engine::Files::ReadAll(game.DataFile("persistent/prefs.json")).value_or("");
    }
};

TEST_F(AdRealGameTest, TheHouseAdPaysItsRewardAndTheBalanceIsSaved) {
    SetAdUnits();
    game.StartToHub();
    game.StepSeconds(1);
    const int before = EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES);
    int paid = 0;
    ASSERT_TRUE(
        HubAdButton()->HandleRewardAd(Nilo::Config::Placements::REWARDED_MAP_BALLOON, [&](const auto&) {
            ++paid;
            EconomyFunctionsLocal::IncrementPlayerCurrency(Currency::GOLD_NOTES, 50, true);
        }));
    game.StepSeconds(2);
    EXPECT_EQ(paid, 0);  // the ad is still on
    game.StepSeconds(5);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(EconomyFunctionsLocal::GetCurrency(Currency::GOLD_NOTES), before + 50);
    game.StepSeconds(1.5);  // the save a second after the change
    game.CloseWindow();

    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_EQ(engine::Json::GetInt((*profile)["_PlayerEconomy"], "GOLD_NOTES", -1), before + 50);
    EXPECT_NE(StoredPreferences().find("LastShownInterstitialAdKey"), std::string::npos);
}

TEST_F(AdRealGameTest, WithoutAnAdTheNoAdsPopupSaysSoAndCloses) {
    game.StartToHub();  // no ad units are set: nothing ever loads
    game.StepSeconds(1);
    int paid = 0;
    EXPECT_FALSE(HubAdButton()->HandleRewardAd("REWARDED_ORDINARY_BOX", [&](const auto&) { ++paid; }));
    game.StepSeconds(1.2);
    EXPECT_TRUE(game.SeesText("No videos right now")) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Okay"));
    game.StepSeconds(1.2);
    EXPECT_FALSE(game.SeesText("No videos right now"));
    EXPECT_EQ(paid, 0);
}

TEST_F(AdRealGameTest, TheFifthWinAnnouncesTheFirstAdThenShowsItAndTheLevelGoesOn) {
    SetAdUnits();
    game.StartToHub();
    game.StepSeconds(6);  // the first interstitial loads 5 s after the player data
    auto& tracker = Nilo::App::m_PlayerProfile->_GameTracker;
    for (int i = 0; i < 4; ++i) tracker.IncrementStat(Nilo::StatType::GamesWonTotal);
    bool followedUp = false;
    Nilo::UserFunctions::UserCompletedGame(Nilo::Enums::MainGames::WordPuzzles, [&] { followedUp = true; });
    game.StepSeconds(2.5);
    ASSERT_TRUE(game.SeesText("Nilo needs your support")) << game.VisibleTextList();
    EXPECT_FALSE(followedUp);
    ASSERT_TRUE(game.TapText("Sure!"));
    game.StepSeconds(0.5);
    EXPECT_TRUE(followedUp);  // the house ad is on screen, the level's follow-up behind it
    game.StepSeconds(6);
    game.CloseWindow();

    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(engine::Json::GetBool(*profile, "_AdInformed", false));
    EXPECT_NE(StoredPreferences().find("LastShownInterstitialAdKey"), std::string::npos);
}

}  // namespace
