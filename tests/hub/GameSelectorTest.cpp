// The game selector on the hub as the scene builds it: its pages, the remote orders of its cards
// and tabs, the pointing hand, and a way on from every card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/HubTest.h"
#include "app/Language.h"
#include "app/LocalizationManager.h"
#include "hub/map/CasualGameOrder.h"
#include "hub/map/GameCards.h"
#include "hub/map/GameCategoryOrder.h"
#include "hub/map/GameSelector.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Assets.h"
#include "services/RemoteConfigValues.h"
#include "support/TempDir.h"

namespace {

using Category = Nilo::Enums::GameCategories;
using engine::GameObject;

// Works the hub's game selector through its component and through taps, then reads the outcome
// from the scene's objects by paths under this root. The fixture takes the selector from the hub's
// registry. Tests that need a certain page open it with SetupGameSelector before they highlight or
// tap a card. Remote orders go through the global RemoteConfigValues: a test writes them, calls
// Apply on the component concerned, and the fixture's destructor resets them so that they don't
// reach the next test.
constexpr const char* kSelector = "HubCanvas/Screens/GameSelector";

class GameSelectorTest : public testing_support::HubTest {
protected:
    GameSelectorTest() { selector = registry->_GameSelector->GetComponent<Nilo::GameSelector>(); }
    ~GameSelectorTest() override { Nilo::ResetRemoteConfigValues(); }
    static GameObject* Find(const std::string& path) {
        return testing_support::UiDriver::Find(std::string(kSelector) + "/" + path);
    }
    // Counts hidden parents too, so a page inside a closed selector is not active. A path that
    // finds nothing gives false as well.
    static bool Active(const std::string& path) {
        GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }

    Nilo::GameSelector* selector = nullptr;
};

struct PageCase {
    Category page;
    const char* shown;
    const char* title;
    Nilo::Language language;
    bool englishNote;
};

TEST_F(GameSelectorTest, EachCategoryOpensOnItsOwnPageAndTheWordPageNotesEnglishElsewhere) {
    // A null title leaves the title unchecked. The French rows differ in the note alone: the word
    // page shows it and the kitchen page doesn't, so it depends on both the page and the language.
    const PageCase cases[] = {
        {Category::KitchenGames, "Cards/Kitchen", "Kitchen Games", Nilo::Language::en, false},
        {Category::WordGames, "Cards/Words", "Word Games", Nilo::Language::en, false},
        {Category::FrogGames, "Cards/Frog", "Frog Games", Nilo::Language::en, false},
        {Category::WordGames, "Cards/Words", nullptr, Nilo::Language::fr, true},
        {Category::KitchenGames, "Cards/Kitchen", nullptr, Nilo::Language::fr, false},
    };
    // A French table beside the English one (the same texts will do).
    testing_support::TempDir tables{"tambrel-languages"};
    for (const char* name : {"en.csv", "fr.csv"})
        std::filesystem::copy_file(engine::Assets::Path("localization") / "en.csv", tables.path() / name);
    auto localization = Nilo::LocalizationManager::Instance();
    // The tables must be in place before a language is chosen; the assertion in the loop stops the
    // test if French was not taken.
    localization->SetLocalizationDataList(Nilo::LocalizationManager::LoadDataList(tables.path()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The language is set before the page opens, so the note is judged for the language in
        // force at that moment.
        localization->SetLanguage(c.language);
        ASSERT_EQ(localization->GetCurrentLanguage(), c.language);
        selector->SetupGameSelector(c.page);
        EXPECT_TRUE(Shown(registry->_GameSelector));
        // Looks at all three pages, because opening one must also hide the page left by the case
        // before.
        for (const char* page : {"Cards/Kitchen", "Cards/Words", "Cards/Frog"})
            EXPECT_EQ(Active(page), std::string(page) == c.shown) << page;
        if (c.title) EXPECT_EQ(ui.ReadText(std::string(kSelector) + "/Title"), c.title);
        EXPECT_EQ(Active("EnglishWords"), c.englishNote);
        // The pages share one scroll view, so its content has to follow the page shown; otherwise
        // a drag would move a hidden one.
        EXPECT_EQ(selector->_Scroll->content(), engine::RectTransform::Of(Find(c.shown)));
    }
}

TEST_F(GameSelectorTest, TheRemoteOrdersMoveTheCardsAndTheTabs) {
    auto* cards = Find("Cards");
    // Only one game is named, to show that a partial list is enough: it goes to the front and the
    // unnamed cards come after it.
    Nilo::RemoteConfigValues.MainGameOrder = {Nilo::Enums::MainGames::FrogSling};
    cards->GetComponent<Nilo::CasualGameOrder>()->Apply();
    EXPECT_EQ(Find("Cards/Kitchen/FrogSling")->GetSiblingIndex(), 0);
    EXPECT_EQ(Find("Cards/Kitchen/VodirivAdiro_Boba")->GetSiblingIndex(), 1) << "left where it was";

    auto* order = Find("Navigation")->GetComponent<Nilo::GameCategoryOrder>();
    // The places are noted before the first Apply, as the slots that the tabs are expected to
    // share out.
    const float kitchenY = engine::RectTransform::Of(Find("Navigation/KitchenTab"))->anchoredPosition().y;
    const float wordsY = engine::RectTransform::Of(Find("Navigation/WordsTab"))->anchoredPosition().y;
    // This is the order the scene already has, so the tab must not move.
    Nilo::RemoteConfigValues.GameCategories = {Category::KitchenGames, Category::WordGames};
    order->Apply();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find("Navigation/KitchenTab"))->anchoredPosition().y, kitchenY);
    // With the order turned round the two tabs trade slots: the words tab, now first, takes
    // kitchenY and the kitchen tab takes wordsY.
    Nilo::RemoteConfigValues.GameCategories = {Category::WordGames, Category::KitchenGames};
    order->Apply();
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find("Navigation/KitchenTab"))->anchoredPosition().y, wordsY);
    EXPECT_FLOAT_EQ(engine::RectTransform::Of(Find("Navigation/WordsTab"))->anchoredPosition().y, kitchenY);
}

TEST_F(GameSelectorTest, AHighlightClosedWithoutATapLeavesNoTraceAndNoCall) {
    selector->SetupGameSelector(Category::WordGames);
    auto* card = engine::RectTransform::Of(Find("Cards/Words/WordPuzzles"));
    int called = 0;
    selector->HighlightObject(*card, {65, 45, 0}, false, [&] { ++called; });
    // A highlight changes three things: the fade comes up, the card gets a canvas of its own, and
    // scrolling stops. Each has to be undone when it ends, whichever way that happens.
    EXPECT_TRUE(Active("Fade"));
    EXPECT_NE(card->gameObject()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(selector->_Scroll->enabled());

    // The way home of the hub, which the dimmed close cannot be.
    controller->GotoDecroationScene();
    EXPECT_FALSE(Shown(registry->_GameSelector));
    // The selector is hidden at once, but the highlight's traces are checked only after a frame
    // has passed.
    Step();
    EXPECT_FALSE(Find("Fade")->activeSelf());
    EXPECT_EQ(card->gameObject()->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(selector->_Scroll->enabled());
    // The callback stands for a tap on Play, so closing the selector must not set it off.
    EXPECT_EQ(called, 0);
    EXPECT_TRUE(MapShown());
}

TEST_F(GameSelectorTest, TheHighlightedPlayCallsBackBeforeTheGameStarts) {
    selector->SetupGameSelector(Category::WordGames);
    auto* card = engine::RectTransform::Of(Find("Cards/Words/WordPuzzles"));
    int called = 0;
    // Starts as true, so the check for false passes only if the callback ran and found no Word
    // scene loaded.
    bool sceneWhenCalled = true;
    selector->HighlightObject(*card, {65, 45, 0}, false, [&] {
        ++called;
        sceneWhenCalled = Loaded("Word") > 0;
    });
    // The tap goes through the UI driver with the highlight still up, so the card's button has to
    // be reachable despite the fade.
    ASSERT_TRUE(ui.Tap(std::string(kSelector) + "/Cards/Words/WordPuzzles/Play"));
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(sceneWhenCalled);
    // Gives the change of scene time to finish. The hub's objects can still be found afterwards,
    // which the next check on the fade relies on.
    StepSeconds(2.5);
    EXPECT_EQ(ActiveScene(), "Word") << "and then the game starts";
    EXPECT_FALSE(Find("Fade")->activeSelf());
}

TEST_F(GameSelectorTest, EveryCardOffersPlayOrSaysItIsComingAndHasItsGuide) {
    for (const char* page : {"Kitchen", "Words", "Frog"}) {
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        selector->SetupGameSelector(page == std::string("Kitchen") ? Category::KitchenGames
                                    : page == std::string("Words") ? Category::WordGames
                                                                   : Category::FrogGames);
        GameObject* content = Find(std::string("Cards/") + page);
        // An empty page would pass the loop below without checking anything.
        ASSERT_GT(content->childCount(), 0) << page;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* card = content->GetChild(i);
            SCOPED_TRACE(card->name);
            // The card's name decides whether its game can be played, and exactly one of Play and
            // Locked must be on to match.
            const bool inBuild = Nilo::GameCards::IsInBuild(card->name);
            EXPECT_EQ(card->Find("Play")->activeSelf(), inBuild);
            EXPECT_EQ(card->Find("Locked")->activeSelf(), !inBuild);
            // The guide opens over the selector and closes again.
            const std::string cardPath = std::string(kSelector) + "/Cards/" + page + "/" + card->name;
            ASSERT_TRUE(ui.Tap(cardPath + "/Info"));
            Step();
            ASSERT_TRUE(Active("Guide"));
            EXPECT_FALSE(ui.ReadText(std::string(kSelector) + "/Guide/Frame/HowTo").empty());
            // The guide lies over the selector, so it is closed before the next card's Info is
            // tapped.
            ASSERT_TRUE(ui.Tap(std::string(kSelector) + "/Guide/Frame/Close"));
            Step();
            EXPECT_FALSE(Active("Guide"));
        }
    }
}

}  // namespace
