/*
 * Checks which of a hint holder's locked, pay and ad buttons is offered, what the popup behind the
 * locked button says, and how the extra words popup fills its rows. The availability cases build a
 * holder, set the clovers and compare the three buttons with a table. The locked popup tests first
 * set up the language, popup parent and reference holder that a press relies on, then read the
 * text of the shared popup. The extra words test changes the found words of a running level and
 * reopens the popup.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Language.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/ReferenceHolder.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "services/RemoteConfigValues.h"
#include "support/UiDriver.h"
#include "ui/GenericPopup.h"
#include "ui/PopupManager.h"
#include "wordgames/ExtraWordsUI.h"
#include "wordgames/HintButtonHolder.h"
#include "wordgames/WordConnectTest.h"

namespace {

using Nilo::HintButtonHolder;
using Nilo::Enums::Hint;
using Nilo::Enums::MainGames;

// Looks at the button's own active flag, because the holders are built without a parent. A button
// that was not created counts as not shown.
bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject()->activeSelf();
}

struct AvailabilityCase {
    const char* name;
    Hint type;
    bool withAd;
    int level;
    int clovers;
    bool isInFute;
    // The expected buttons; at most one is true in each case, and none on level 1 or when the
    // tutorial hides the pay button.
    bool locked, pay, ad;
};

class HintAvailabilityTest : public testing_support::WordConnectTest,
                             public ::testing::WithParamInterface<AvailabilityCase> {};

TEST_P(HintAvailabilityTest, ShowsTheOneButtonThatFits) {
    const auto& c = GetParam();
    // The balance goes in before SetAvailableButton, which chooses between paying and watching an
    // ad by it.
    Nilo::App::m_PlayerProfile->_PlayerEconomy.Set(Nilo::Enums::Currency::CLOVER, c.clovers);
    auto* holder =
        HintButtonHolder::Build(nullptr, "Hint", MainGames::WordPuzzles, c.type, {}, true, c.withAd);
    holder->SetAvailableButton(c.level, false, c.isInFute);
    EXPECT_EQ(Shown(holder->_Locked), c.locked);
    EXPECT_EQ(Shown(holder->_Currency), c.pay);
    EXPECT_EQ(Shown(holder->_Ad), c.ad);
}

// Level 1 shows nothing, even for a hint that is still locked. Below the unlock level, 48 against
// 49, the locked button appears. From there a holder without an ad offers the pay button even at 0
// clovers, unless the tutorial hides it. A holder with an ad switches at the price: 100 clovers
// pay, 99 watch the ad. The last argument turns the name field into the test name, so names must
// be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Holders, HintAvailabilityTest,
    ::testing::Values(
        AvailabilityCase{"LevelOneShowsNothing", Hint::Single, true, 1, 500, false, false, false, false},
        AvailabilityCase{"LevelOneEvenUnlockedLater", Hint::Multi, false, 1, 500, false, false, false, false},
        AvailabilityCase{"BelowTheUnlockLevelIsLocked", Hint::Multi, false, 48, 500, false, true, false,
                         false},
        AvailabilityCase{"AtTheUnlockLevelPays", Hint::Multi, false, 49, 0, false, false, true, false},
        AvailabilityCase{"TheTutorialHidesThePayButton", Hint::Bullseye, false, 30, 500, true, false, false,
                         false},
        AvailabilityCase{"EnoughCloversPay", Hint::Single, true, 2, 100, false, false, true, false},
        AvailabilityCase{"TooFewCloversWatchAnAd", Hint::Single, true, 2, 99, false, false, false, true},
        AvailabilityCase{"AnAdHolderIgnoresTheTutorial", Hint::Single, true, 5, 0, true, false, false, true}),
    [](const auto& info) { return info.param.name; });

class HintHolderTest : public testing_support::WordConnectTest {};

TEST_F(HintHolderTest, SetActiveButtonTouchesOnlyTheShownButtons) {
    auto* holder =
        HintButtonHolder::Build(nullptr, "Hint", MainGames::WordPuzzles, Hint::Multi, {}, true, false);
    holder->SetAvailableButton(60, false, false);
    holder->SetActiveButton(false);
    // At level 60 the pay button is the one shown, so it alone is disabled; the hidden locked
    // button keeps its state.
    EXPECT_FALSE(holder->_Currency->interactable());
    EXPECT_TRUE(holder->_Locked->interactable());
    // The price and level texts are filled in whichever button is shown.
    EXPECT_EQ(holder->_PriceText->text(), "300");
    EXPECT_EQ(holder->_LockedText->text(), "LVL 49");
}

// Prepares what a press on a locked button needs. The presenter is built before the generic popup,
// which takes its parent from it, and the popup is registered with the ReferenceHolder, where the
// tests look it up.
class LockedPopupTest : public testing_support::WordConnectTest {
protected:
    LockedPopupTest() {
        Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
        auto* presenter = ::PopupManager::Build();
        auto* registry = engine::GameObject::Create("ReferenceHolder")->AddComponent<Nilo::ReferenceHolder>();
        registry->_GenericPopup = Nilo::GenericPopup::Build(presenter->_PopupParent.get());
        Step();
    }
    // Level 3 lies below the unlock levels used here, 21 and 49, so the locked button is the one
    // to press. An empty string means that no popup text is visible. The check inside is an EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    std::string TapLocked(MainGames game, Hint type) {
        auto* holder = HintButtonHolder::Build(nullptr, "Hint", game, type, {}, true, false);
        holder->SetAvailableButton(3, false, false);
        EXPECT_TRUE(Shown(holder->_Locked));
        holder->_Locked->Press();
        StepSeconds(1);
        auto desc = Nilo::ReferenceHolder::Instance()->_GenericPopup->_Desc;
        return desc && desc->gameObject()->activeInHierarchy() ? desc->text() : std::string();
    }
};

// The same hint differs by game: 3 and level 49 in word puzzles, 2 and level 21 in word search.
TEST_F(LockedPopupTest, TheLockedMultiHintTellsItsRevealCountAndLevelPerGame) {
    EXPECT_EQ(
        TapLocked(MainGames::WordPuzzles, Hint::Multi),
        Nilo::LocalizationManager::Format(Nilo::LocalizationExtensions::GetLocalizedText("multi_hint_desc"),
                                          std::vector<std::string>{"3", "49"}));
    // Closes the first popup so that the second text cannot be one left over from it.
    Nilo::ReferenceHolder::Instance()->CloseGenericPopup();
    StepSeconds(1);
    EXPECT_EQ(
        TapLocked(MainGames::WordSearch, Hint::Multi),
        Nilo::LocalizationManager::Format(Nilo::LocalizationExtensions::GetLocalizedText("multi_hint_desc"),
                                          std::vector<std::string>{"2", "21"}));
}

TEST_F(LockedPopupTest, TheLockedBullseyeTellsItsLevel) {
    const std::string text = TapLocked(MainGames::WordPuzzles, Hint::Bullseye);
    EXPECT_NE(text.find("21"), std::string::npos);
    // A brace left in the text would mean that a placeholder was not filled in.
    EXPECT_EQ(text.find("{"), std::string::npos);
}

TEST_F(LockedPopupTest, ASingleHintHasNoLockedPopup) {
    auto* holder =
        HintButtonHolder::Build(nullptr, "Hint", MainGames::WordPuzzles, Hint::Single, {}, true, false);
    // Puts the reveal level at 5, above the level 3 passed next, so the single hint falls below
    // it.
    Nilo::RemoteConfigValues.LevelToRevealSingleHint = 5;
    holder->SetAvailableButton(3, false, false);
    holder->_Locked->Press();
    StepSeconds(1);
    EXPECT_FALSE(Nilo::ReferenceHolder::Instance()->_GenericPopup->gameObject()->activeSelf());
}

class ExtraWordsPopupTest : public testing_support::WordConnectTest {};

TEST_F(ExtraWordsPopupTest, ListsTheLevelsExtraWordsOrSaysThereAreNone) {
    Nilo::LocalizationManager::CreatePersistent()->SetLanguage(Nilo::Language::en);
    auto& game = MakeGame();
    ASSERT_TRUE(game.StartLevel(0));
    auto* popup = Nilo::ExtraWordsUI::Build(nullptr);

    popup->Open(0);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->_Container->childCount(), 1);  // the hidden row template only
    EXPECT_EQ(popup->_Desc->text(), Nilo::LocalizationExtensions::GetLocalizedText("extra_words_non_found"));

    // Four words are found, but only TAC and TACT are listed as extra. "cat" and "ACT" are left
    // out, and the rows keep the order in which the words were found.
    game.CurrentActiveLevel->levelSaveData->foundWords = {"TAC", "cat", "TACT", "ACT"};
    popup->Open(0);
    popup->Open(0);  // rows are made afresh, not added twice
    std::vector<std::string> rows;
    for (int i = 0; i < popup->_Container->childCount(); ++i) {
        auto* row = popup->_Container->GetChild(i);
        // Skips the inactive row template, which stays in the container beside the real rows.
        if (row->activeSelf()) rows.push_back(row->GetComponent<engine::Text>()->text());
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"- TAC\t +5<sprite=2>", "- TACT\t +5<sprite=2>"}));
    EXPECT_EQ(popup->_Desc->text(), Nilo::LocalizationExtensions::GetLocalizedText("extra_words_found"));
    popup->Open(1);  // word search has no board here
    EXPECT_EQ(popup->_Desc->text(), Nilo::LocalizationExtensions::GetLocalizedText("extra_words_non_found"));
}

}  // namespace
