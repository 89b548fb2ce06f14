/*
 * Drives the daily phrase win popup through its three ways out: the free doubling after the first
 * phrase, the doubling by a rewarded ad later on, and the gift step with a lucky box waiting. Each
 * test sets up the profile and the ads first, then calls Open, which builds the popup by hand and
 * lets it pay the reward at once. From there the tests tap buttons by their path in the scene,
 * step time forward, and compare the currency held with the text shown. The two are checked apart
 * because the money moves at once while the labels take time to follow.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/PlayerProfile.h"
#include "services/AdTestBed.h"
#include "services/HapticController.h"
#include "ui/UIAttractor.h"
#include "ui/UiBuild.h"
#include "wordgames/dailyphrase/DailyPhraseComplete.h"

namespace {

using engine::services::AdFormat;
using Nilo::DailyPhraseComplete;
using Game = Nilo::Enums::MainGames;
using namespace Nilo::UiBuild;

// The win popup that pays by itself, on a small canvas of its own.
class DailyPhraseCompleteTest : public testing_support::AdTestBed {
protected:
    DailyPhraseCompleteTest() {
        StartAds();
        engine::GameObject::Create("Haptics")->AddComponent<Nilo::HapticController>();
    }

    // The popup after phrase `won` (counted from 1) was won.
    void Open(int won) {
        // The number of phrases won goes into the profile before the popup exists, since that
        // decides which buttons it offers: 1 brings the free doubling, 5 the ordinary one.
        profile()._MainGameData.Set(Game::DailyPhrase, {won});
        canvas = RootCanvas("WinCanvas", 50)->gameObject();
        engine::GameObject* root = Fill(canvas, "Win")->gameObject();
        // The root stays inactive until every field below is wired. Activating it earlier would
        // let the popup start with its labels and buttons still unset.
        root->SetActive(false);
        auto* counter = Rect(root, "Counter", {0, 300}, {300, 90});
        counter->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        engine::Text* balance = Label(counter->gameObject(), "Balance", "", 40, {}, {200, 80});
        auto* attractor = balance->gameObject()->AddComponent<UIAttractor>();
        attractor->_Target = counter;
        attractor->_CoinText = balance;
        auto* rewardRow = Rect(root, "RewardRow", {0, 0}, {300, 90});
        rewardRow->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        engine::Image* icon = Picture(rewardRow->gameObject(), "Clover", "icons/clover", {}, {80, 80});
        engine::Text* reward = Label(rewardRow->gameObject(), "Reward", "", 40, {}, {200, 80});
        auto* buttons = Rect(root, "Buttons", {0, -300}, {900, 130});
        buttons->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
        auto button = [&](const char* name) {
            return PushButton(buttons->gameObject(), name, "ui/button_green", {}, {280, 120});
        };
        popup = root->AddComponent<DailyPhraseComplete>();
        popup->_CloverText = balance;
        popup->_RewardText = reward;
        popup->_Layouts = {engine::Ref<engine::LayoutGroup>(
                               rewardRow->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()),
                           engine::Ref<engine::LayoutGroup>(
                               buttons->gameObject()->GetComponent<engine::HorizontalLayoutGroup>())};
        popup->_CloverIcons = {engine::RectTransform::Of(icon->gameObject())};
        popup->_RV = button("RV");
        popup->_FreeRV = button("FreeRV");
        popup->_Continue = button("Continue");
        popup->_Gift = Rect(root, "Gift", {0, 0}, {300, 300})->gameObject();
        popup->_LuckyBox = PushButton(popup->_Gift.get(), "LuckyBox", "ui/lucky_box_button", {}, {200, 200});
        root->SetActive(true);
        Step();
    }
    static bool Visible(const std::string& name) {
        // An empty name stands for the popup's own root. An object that is not found counts as not
        // visible, so a false result covers both a hidden and a destroyed one.
        auto* go = testing_support::UiDriver::Find(name.empty() ? "WinCanvas/Win" : "WinCanvas/Win/" + name);
        return go && go->activeInHierarchy();
    }
    static int Clovers() { return Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER); }
    std::string RewardText() const { return popup->_RewardText->text(); }

    engine::Ref<DailyPhraseComplete> popup;
    engine::GameObject* canvas = nullptr;
};

TEST_F(DailyPhraseCompleteTest, TheFirstPhraseOffersAFreeDoublingThatPaysAgainAndCountsUp) {
    profile()._HapticsEnabled = true;
    // Read before Open, because opening the popup already pays the first 50.
    const int start = Clovers();
    Open(1);
    EXPECT_TRUE(Visible("Buttons/FreeRV"));
    EXPECT_FALSE(Visible("Buttons/RV"));
    EXPECT_FALSE(Visible("Buttons/Continue"));
    EXPECT_EQ(Clovers(), start + 50);
    // The balance label still shows the amount from before the reward, although the currency has
    // been paid.
    EXPECT_EQ(popup->_CloverText->text(), Nilo::EconomyFunctionsLocal::Amount(start));
    EXPECT_EQ(RewardText(), "50");

    ASSERT_TRUE(ui.Tap("WinCanvas/Win/Buttons/FreeRV"));
    Step();
    // The second 50 arrives with the tap, so the total is 100 above the start before the reward
    // text has begun to count up.
    EXPECT_EQ(Clovers(), start + 100);
    EXPECT_FALSE(Visible("Buttons/FreeRV"));
    EXPECT_TRUE(Visible("Buttons/Continue"));
    // A quarter of a second lands inside the count from 50 to 100, so the text must be strictly
    // between the two. The further 0.4 seconds take it past the end of the count.
    StepSeconds(0.25);
    const int halfway = std::stoi(RewardText());
    EXPECT_GT(halfway, 50);
    EXPECT_LT(halfway, 100);
    StepSeconds(0.4);
    EXPECT_EQ(RewardText(), "100");
    EXPECT_EQ(haptics->played,
              std::vector<engine::services::HapticPattern>{engine::services::HapticPattern::HeavyImpact});

    ASSERT_TRUE(ui.Tap("WinCanvas/Win/Buttons/Continue"));
    Step();
    EXPECT_TRUE(Visible("Gift"));
    EXPECT_FALSE(Visible("Buttons/Continue"));
    EXPECT_EQ(analytics->EventsNamed("progress_game_onboarding").size(), 1u);
    // The extra 0.2 seconds carry the test past the moment at which the gift step closes by
    // itself.
    StepSeconds(DailyPhraseComplete::GiftSeconds + 0.2);
    EXPECT_FALSE(Visible(""));  // gone to the map
    EXPECT_EQ(Clovers(), start + 100);
}

TEST_F(DailyPhraseCompleteTest, ALaterPhraseDoublesByAnAdWhenOneIsReady) {
    struct Case {
        const char* name;
        bool ready;
        bool rewarded;
        int paid;
    };
    // The last column is the whole payment: 50 for the win, and another 50 only if the ad was
    // watched to its reward.
    const Case cases[] = {
        {"no ad ready", false, false, 50},
        {"ad watched", true, true, 100},
        {"ad closed early", true, false, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, because the buttons are checked right after it, with no later change of
        // readiness.
        ads->SetReady(AdFormat::Rewarded, kRewardedUnit, c.ready);
        const int start = Clovers();
        Open(5);
        EXPECT_EQ(Visible("Buttons/RV"), c.ready);
        EXPECT_FALSE(Visible("Buttons/FreeRV"));
        EXPECT_TRUE(Visible("Buttons/Continue"));
        if (c.ready) {
            ASSERT_TRUE(ui.Tap("WinCanvas/Win/Buttons/RV"));
            Step();
            ASSERT_TRUE(ads->isShowing());
            ads->Close(c.rewarded);
            StepSeconds(1);
        }
        EXPECT_EQ(Clovers(), start + c.paid);
        EXPECT_EQ(RewardText(), std::to_string(c.paid));
        // An ad closed early leaves the button for another try (ready and not rewarded), while a
        // rewarded one takes it away. With no ad ready it was not there to begin with.
        EXPECT_EQ(Visible("Buttons/RV"), c.ready && !c.rewarded);
        // Each case builds a canvas under the same name, so the old one must be gone before the
        // next Open, or a path could find the wrong popup.
        engine::Destroy(canvas);
        Step();
    }
}

TEST_F(DailyPhraseCompleteTest, WithALuckyBoxReadyTheGiftStepWaitsForItsButton) {
    profile()._LuckyBox = {5, 0};
    Open(5);
    ASSERT_TRUE(ui.Tap("WinCanvas/Win/Buttons/Continue"));
    // Waits a full second beyond the time after which the gift step would otherwise close, to show
    // that only the button ends it here.
    StepSeconds(DailyPhraseComplete::GiftSeconds + 1);
    EXPECT_TRUE(Visible("Gift"));
    ASSERT_TRUE(ui.Tap("WinCanvas/Win/Gift/LuckyBox"));
    Step();
    EXPECT_FALSE(Visible(""));
}

}  // namespace
