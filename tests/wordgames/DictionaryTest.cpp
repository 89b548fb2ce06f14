/*
 * Drives the dictionary popup through its word list, phrase list and definition page, and checks
 * the texts a player would see. Found words come from a static list, reached phrases from the
 * player's daily phrase level, and word definitions from a fake HTTP client that holds its answers
 * until a test releases them. That hold lets a test look at the loading state first and the result
 * afterwards. A typical test sets the data, opens the popup for one game, taps, steps time and
 * then reads rows and texts by their paths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/HubTest.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/services/FakeHttpClient.h"
#include "platform/services/ServiceDoors.h"
#include "player/GameLevelController.h"
#include "player/PlayerProfile.h"
#include "wordgames/Dictionary.h"

namespace {

using engine::HttpFailure;
using engine::HttpResponse;
using Nilo::Dictionary;

constexpr const char* kPopup = "PopupCanvas/PopupParent/Dictionary";

class DictionaryTest : public testing_support::HubTest {
protected:
    // Get requests stay unanswered until ReleaseHeld is called. The member initializer of http has
    // already run when this body starts, so the client can be scripted and installed here.
    DictionaryTest() {
        http->script.Set("Get", engine::services::Reply::Held());
        engine::services::ServiceDoors::Set(http);
    }
    // The found words and the installed client are both global state, so they are put back for the
    // tests that follow.
    ~DictionaryTest() override {
        Nilo::Config::Dictionary::completedWords.clear();
        engine::services::ServiceDoors::Reset();
    }

    // The current word game decides which list the popup shows, the phrases for DailyPhrase and
    // the words for WordPuzzles, so it is set before the popup is opened. The steps afterwards let
    // the popup finish opening before it is read or tapped.
    void Open(Nilo::Enums::MainGames game = Nilo::Enums::MainGames::WordPuzzles) {
        registry->_CurrentWordGame = game;
        popup = engine::Ref<Dictionary>(
            registry->OpenPopupByPrefab(&Dictionary::Build, true, 0.8f, -1)->GetComponent<Dictionary>());
        StepSeconds(1.5);
    }
    static std::string Path(const std::string& tail) { return std::string(kPopup) + "/Frame/" + tail; }
    // False both for a missing object and for one hidden by itself or by a parent, so a child of a
    // hidden page counts as not visible.
    static bool Visible(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // The texts of the rows of a list, top to bottom.
    static std::vector<std::string> Rows(const std::string& list) {
        std::vector<std::string> rows;
        auto* container = testing_support::UiDriver::Find(Path(list + "/Rows"));
        if (!container) return rows;
        for (int i = 0; i < container->childCount(); ++i) {
            // The placeholder line of an empty list is a row too, so tests compare it like a word.
            // A child without a text gives an empty string and keeps its place in the result.
            auto* text = container->GetChild(i)->GetComponentInChildren<engine::Text>(true);
            rows.push_back(text ? text->text() : "");
        }
        return rows;
    }
    static std::string TextAt(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or text component apart from a text that is there but
        // empty.
        return text ? text->text() : "<none>";
    }
    // Replaces the whole list. The order matters: the last word given counts as the newest.
    void Found(std::vector<std::string> words) {
        Nilo::Config::Dictionary::completedWords = std::move(words);
    }

    std::shared_ptr<engine::services::FakeHttpClient> http =
        std::make_shared<engine::services::FakeHttpClient>();
    engine::Ref<Dictionary> popup;
};

// With 13 words the pages start at indexes 0, 6 and 12, so the last page holds AM alone. Exactly 6
// words make one page with neither Next nor Previous, and 7 are the fewest that need a second.
TEST_F(DictionaryTest, PagesHoldSixWordsAndStartAtMultiplesOfSix) {
    struct Case {
        int count;
        std::string firstPage;
        bool next;
        std::vector<std::string> lastPage;  // after pressing Next until it goes away
        std::string lastPageText;
        std::string pageBack;  // after one Previous from there
    };
    const Case cases[] = {
        {0, "", false, {"No words yet. Words you find in the word games appear here."}, "", ""},
        {6, "1 / 1", false, {"AA", "AB", "AC", "AD", "AE", "AF"}, "1 / 1", ""},
        {7, "1 / 2", true, {"AG"}, "2 / 2", "1 / 2"},
        {13, "1 / 3", true, {"AM"}, "3 / 3", "2 / 3"},
    };
    // Alphabetical order shows the words in the order they are generated, which is what the
    // expected last pages rely on.
    profile()._DictionaryOrder = Nilo::Enums::DictionaryOrder::Alphabetical;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        std::vector<std::string> words;
        // The braces build a string from two characters, "aa", "ab" and so on. With parentheses
        // the first character would be taken as a repeat count.
        for (int i = 0; i < c.count; ++i) words.push_back(std::string{'a', static_cast<char>('a' + i)});
        Found(words);
        Open();
        EXPECT_EQ(TextAt(Path("WordList/Page")), c.firstPage);
        EXPECT_EQ(Visible(Path("WordList/Next")), c.next);
        EXPECT_FALSE(Visible(Path("WordList/Previous")));
        // Next disappears on the last page, which ends the loop. The largest case needs two turns;
        // the bound of five keeps a Next that never goes away from looping forever.
        for (int turns = 0; Visible(Path("WordList/Next")) && turns < 5; ++turns) {
            ASSERT_TRUE(ui.Tap(Path("WordList/Next")));
            Step();
        }
        EXPECT_EQ(Rows("WordList"), c.lastPage);
        EXPECT_EQ(TextAt(Path("WordList/Page")), c.lastPageText);
        EXPECT_EQ(Visible(Path("WordList/Previous")), !c.pageBack.empty());
        if (!c.pageBack.empty()) {
            ASSERT_TRUE(ui.Tap(Path("WordList/Previous")));
            Step();
            EXPECT_EQ(TextAt(Path("WordList/Page")), c.pageBack);
        }
        // The popup is closed between cases so that the next Open shows the new word list from its
        // first page.
        popup->Close();
        StepSeconds(1.5);
    }
}

TEST_F(DictionaryTest, ASearchKeepsWordsStartingWithItAndTheOrderSwitchSortsAndIsKept) {
    Found({"scar", "cat", "Cake", "dog"});
    Open();
    EXPECT_EQ(Rows("WordList"), (std::vector<std::string>{"DOG", "CAKE", "CAT", "SCAR"}));  // newest first
    auto* field =
        testing_support::UiDriver::Find(Path("WordList/Search"))->GetComponent<engine::InputField>();
    field->SetText("ca");
    ASSERT_TRUE(ui.Tap(Path("WordList/SearchButton")));
    Step();
    // SCAR contains "ca" but does not start with it. Case is ignored, as "Cake" matches too.
    EXPECT_EQ(Rows("WordList"), (std::vector<std::string>{"CAKE", "CAT"}));
    field->SetText("zz");
    // Calls the search directly, without the button, and has to give the same kind of result.
    popup->Search();
    Step();
    EXPECT_EQ(Rows("WordList"), (std::vector<std::string>{"No word starts with that."}));
    // Emptying the search brings the whole list back.
    field->SetText("");
    Step();
    EXPECT_EQ(Rows("WordList").size(), 4u);

    ASSERT_TRUE(ui.Tap(Path("WordList/Order")));
    // Gives the checkmark time to slide to its place, since its position is checked below as well
    // as the new order.
    StepSeconds(0.5);
    EXPECT_EQ(profile()._DictionaryOrder, Nilo::Enums::DictionaryOrder::Alphabetical);
    EXPECT_EQ(Rows("WordList"), (std::vector<std::string>{"CAKE", "CAT", "DOG", "SCAR"}));
    EXPECT_NEAR(testing_support::UiDriver::Find(Path("WordList/Order/Checkmark"))
                    ->GetComponent<engine::RectTransform>()
                    ->anchoredPosition()
                    .x,
                Dictionary::CheckmarkOn, 0.01);
    popup->Close();
    StepSeconds(1.5);

    // Kept by the saved profile; the phrases order is not saved.
    profile()._PhrasesOrder = Nilo::Enums::PhrasesOrder::Unlocked;
    // Writing the profile out and reading it into a new object shows that the word order travels
    // in the saved text. The phrase order is set to Unlocked first, so finding Recent afterwards
    // proves that it was not carried over.
    const auto saved = profile().Serialize();
    Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
    profile().Deserialize(saved);
    EXPECT_EQ(profile()._DictionaryOrder, Nilo::Enums::DictionaryOrder::Alphabetical);
    EXPECT_EQ(profile()._PhrasesOrder, Nilo::Enums::PhrasesOrder::Recent);
    Open();
    // The reopened popup has to take its switch and its sorting from the loaded profile, without
    // another tap.
    EXPECT_TRUE(
        testing_support::UiDriver::Find(Path("WordList/Order"))->GetComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(Rows("WordList"), (std::vector<std::string>{"CAKE", "CAT", "DOG", "SCAR"}));
}

TEST_F(DictionaryTest, ATappedWordIsLookedUpEncodedWithFiveSecondsAndShownWithItsMeanings) {
    Found({"a/b?c#d"});
    Open();
    // The slash, question mark and hash have meanings of their own in a URL, so they must reach
    // the service as %2F, %3F and %23 to remain part of the word.
    const std::string url = "http://dictionary.invalid/api/v2/entries/en/a%2Fb%3Fc%23d";
    // The reply names another word than the one tapped, so the text checked below shows that the
    // heading comes from the reply. It also holds three definitions, of which two are shown.
    http->responses[url] = HttpResponse{
        200,
        R"([{"word":"cat","meanings":[{"partOfSpeech":"noun","definitions":[{"definition":"a small \"house\" cat"},)"
        R"({"definition":"a spiteful woman"},{"definition":"a third one"}]}]}])",
        HttpFailure::None, ""};
    ASSERT_TRUE(ui.Tap(Path("WordList/Rows/Word")));
    Step();
    EXPECT_EQ(http->requested, std::vector<std::string>{url});
    // The look-up passes a limit of 5 seconds to the client.
    EXPECT_EQ(http->timeouts, std::vector<double>{5});
    // The answer is still held, so this is the state while the request is under way: the
    // definition page has replaced the list and shows its loading text.
    EXPECT_TRUE(Visible(Path("Definition/Paper/Loading")));
    EXPECT_EQ(TextAt(Path("Definition/Paper/Loading")), "Loading...");
    EXPECT_FALSE(Visible(Path("WordList")));

    http->script.ReleaseHeld();
    Step();
    EXPECT_FALSE(Visible(Path("Definition/Paper/Loading")));
    EXPECT_EQ(TextAt(Path("Definition/Paper/Text")),
              "Word: cat\nType\n noun\nDefinition:\n- \"a small \"house\" cat\"\n- \"a spiteful woman\"\n");
    ASSERT_TRUE(ui.Tap(Path("Definition/Back")));
    Step();
    EXPECT_TRUE(Visible(Path("WordList")));
    EXPECT_FALSE(Visible(Path("Definition")));
}

// Calls FormatReply directly, without popup or request.
TEST_F(DictionaryTest, ARepliesMeaningsShowTwoDefinitionsEachSkippingBlockedOnesAndMissingFieldsReadEmpty) {
    struct Case {
        const char* reply;
        const char* shown;  // null: not JSON
    };
    // The limit of two applies before blocked definitions are dropped: in the second case the
    // first one is removed and "three" does not move up into its place. A missing part of speech
    // leaves an empty line and missing definitions leave none. Valid JSON of another shape still
    // gives a text with an empty word, while text that is not JSON gives no result at all.
    const Case cases[] = {
        {R"([{"word":"x","meanings":[{"partOfSpeech":"verb","definitions":[{"definition":"one"},{"definition":"two"},{"definition":"three"}]}]}])",
         "Word: x\nType\n verb\nDefinition:\n- \"one\"\n- \"two\"\n"},
        {R"([{"word":"x","meanings":[{"partOfSpeech":"noun","definitions":[{"definition":"the Vagina"},{"definition":"two"},{"definition":"three"}]}]}])",
         "Word: x\nType\n noun\nDefinition:\n- \"two\"\n"},
        {R"([{"word":"x","meanings":[{"definitions":[{"definition":"in 198964"}]},{"partOfSpeech":"adj"}]}])",
         "Word: x\nType\n \nDefinition:\nType\n adj\nDefinition:\n"},
        {R"({"title":"No Definitions Found"})", "Word: \n"},
        {"not json", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const auto shown = Dictionary::FormatReply(c.reply);
        // An empty result means the reply could not be parsed, which differs from a result with
        // little text in it.
        if (!c.shown) {
            EXPECT_FALSE(shown);
        } else {
            ASSERT_TRUE(shown);
            EXPECT_EQ(*shown, c.shown);
        }
    }
}

TEST_F(DictionaryTest, EveryFailedLookUpShowsTheFailureTextAndClosingStopsALookUp) {
    struct Case {
        const char* name;
        HttpResponse answer;
    };
    // The 404 body is valid JSON that FormatReply would turn into a text, so this case shows that
    // the status alone makes a look-up fail. The last case is the reverse, a good status with a
    // body cut short.
    const Case cases[] = {
        {"network", HttpResponse{0, "", HttpFailure::Network, "no route"}},
        {"unknown word", HttpResponse{404, R"({"title":"No Definitions Found"})", HttpFailure::None, ""}},
        {"time-out", HttpResponse{0, "", HttpFailure::Timeout, "timed out"}},
        {"bad JSON", HttpResponse{200, "[{\"word\":", HttpFailure::None, ""}},
    };
    Found({"cat"});
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->responses[Dictionary::WordUrl("cat")] = c.answer;
        ASSERT_TRUE(ui.Tap(Path("WordList/Rows/Word")));
        Step();
        // One request must be waiting before it is released; otherwise the checks below would say
        // nothing about this case's answer.
        ASSERT_EQ(http->script.heldCount(), 1);
        http->script.ReleaseHeld();
        Step();
        // The failure text takes the place of the loading text in the same object, so Loading
        // stays visible and the definition text stays hidden.
        EXPECT_TRUE(Visible(Path("Definition/Paper/Loading")));
        EXPECT_EQ(TextAt(Path("Definition/Paper/Loading")),
                  "The definition could not be loaded. Please try again later.");
        EXPECT_FALSE(Visible(Path("Definition/Paper/Text")));
        ASSERT_TRUE(ui.Tap(Path("Definition/Back")));
        Step();
    }
    // Closing the popup while a look-up runs stops it: its late answer changes nothing.
    http->responses[Dictionary::WordUrl("cat")] = HttpResponse{404, "", HttpFailure::None, ""};
    ASSERT_TRUE(ui.Tap(Path("WordList/Rows/Word")));
    Step();
    ASSERT_EQ(http->script.heldCount(), 1);
    popup->Close();
    Step();
    EXPECT_FALSE(Visible(Path("Definition/Paper/Loading")));
    // Counted after the close and before the release, so the four failures above do not disturb
    // the comparison.
    const int warnings = log.Count(engine::LogLevel::Warning);
    http->script.ReleaseHeld();
    StepSeconds(1.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings);  // no failure shown or logged
}

TEST_F(DictionaryTest, ThePhraseListShowsThePhrasesReachedAndTheirDefinitions) {
    Open(Nilo::Enums::MainGames::DailyPhrase);
    EXPECT_FALSE(Visible(Path("WordList")));
    EXPECT_EQ(Rows("PhraseList"),
              (std::vector<std::string>{"No phrases yet. The daily phrases you reach appear here."}));
    popup->Close();
    StepSeconds(1.5);

    constexpr int kReached = 20;
    // The list follows the daily phrase level, so twenty increments from 0 make the first twenty
    // phrases count as reached.
    for (int i = 0; i < kReached; ++i)
        Nilo::GameLevelController::Increment(Nilo::Enums::MainGames::DailyPhrase);
    Open(Nilo::Enums::MainGames::DailyPhrase);
    // Reads the expected phrases from the popup's own asset, which is why the popup is opened
    // first. The newest phrase is at index 19.
    const auto reached = Nilo::CSVReader::ReadCsvLines(popup->_DailyPhraseTextAsset, kReached);
    // The indexes up to 19 used below depend on this size.
    ASSERT_EQ(reached.size(), static_cast<std::size_t>(kReached));
    EXPECT_EQ(Rows("PhraseList"),
              (std::vector<std::string>{reached[19].Phrase, reached[18].Phrase, reached[17].Phrase,
                                        reached[16].Phrase, reached[15].Phrase, reached[14].Phrase}));
    // Twenty phrases fill three pages of six and leave two for a fourth.
    EXPECT_EQ(TextAt(Path("PhraseList/Page")), "1 / 4");

    // A search matches anywhere in the phrase.
    auto* field =
        testing_support::UiDriver::Find(Path("PhraseList/Search"))->GetComponent<engine::InputField>();
    // The capital letter has to find phrases containing a small "t", so the case of the search is
    // ignored.
    field->SetText("T");
    ASSERT_TRUE(ui.Tap(Path("PhraseList/SearchButton")));
    Step();
    std::vector<std::string> matching;
    for (auto it = reached.rbegin(); it != reached.rend(); ++it)
        if (it->Phrase.find('t') != std::string::npos) matching.push_back(it->Phrase);
    // More than six matches guarantee a full first page and make the slice of six below valid.
    ASSERT_GT(matching.size(), 6u);
    EXPECT_EQ(Rows("PhraseList"), std::vector<std::string>(matching.begin(), matching.begin() + 6));
    // Turning the page during a search lists every phrase reached.
    ASSERT_TRUE(ui.Tap(Path("PhraseList/Next")));
    Step();
    EXPECT_EQ(TextAt(Path("PhraseList/Page")), "2 / 4");
    // The second page of the full list starts six below index 19, at 13, whatever the search had
    // matched.
    EXPECT_EQ(Rows("PhraseList").front(), reached[13].Phrase);

    // Clears the search and returns to the first page before the order is switched.
    field->SetText("");
    ASSERT_TRUE(ui.Tap(Path("PhraseList/Previous")));
    Step();
    ASSERT_TRUE(ui.Tap(Path("PhraseList/Order")));
    StepSeconds(0.5);
    EXPECT_EQ(profile()._PhrasesOrder, Nilo::Enums::PhrasesOrder::Unlocked);
    const auto inOrder = Rows("PhraseList");
    ASSERT_FALSE(inOrder.empty());
    // In unlocked order the list starts with the first phrase of the game.
    EXPECT_EQ(inOrder[0], "time sheet");
    ASSERT_TRUE(ui.Tap(Path("PhraseList/Rows/Word")));
    Step();
    EXPECT_EQ(TextAt(Path("Definition/Paper/Text")),
              "Phrase:\ntime sheet\n\nDefinition:\na record of the hours worked by employees");
    // Phrase definitions come with the phrases, so no request may go out for them.
    EXPECT_TRUE(http->requested.empty());
    ASSERT_TRUE(ui.Tap(Path("Definition/Back")));
    Step();
    EXPECT_TRUE(Visible(Path("PhraseList")));
}

}  // namespace
