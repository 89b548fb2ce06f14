/*
 * Checks how the daily phrase game lays out its tiles and how a phrase plays through guesses,
 * hints, loss, retry and win. The layout test calls LayOut directly, while the play tests share a
 * fixture that puts a level and an optional saved section in place, builds the game on its own
 * canvas and drives it through its buttons. Results are read back from the visible tiles and
 * petals and from a fresh save. Play must run before the helpers that touch the game, and time has
 * to be stepped after a tap before its effect is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/PlayerLevels.h"
#include "player/SaveManager.h"
#include "services/AdTestBed.h"
#include "ui/UiBuild.h"
#include "wordgames/DailyPhraseTest.h"
#include "wordgames/dailyphrase/DailyPhrase.h"

namespace {

using engine::Json;
using engine::JsonValue;
using engine::services::AdFormat;
using Nilo::DailyPhrase;
using Game = Nilo::Enums::MainGames;

// Tile edge and row height shrink by up to 40 over the first 30 characters, spaces counted, and
// then stop: 15 characters give 115 - 40 * 15 / 30 = 95, while 31 characters stay at 75 instead of
// going on to 73.67. The expected values repeat that formula, so a change to it in LayOut has to
// be made here too.
TEST(DailyPhraseLayoutTest, TilesRowsAndCapacitiesFollowThePhrasesLength) {
    struct Case {
        const char* phrase;
        bool first;
        bool finished;
        float edge;
        float rowHeight;
        // The most characters a row may hold, counting the spaces between its words.
        int capacity;
        std::vector<std::vector<std::string>> rows;
        // Counts the spaces of the whole phrase, including one that falls at a row break, so two
        // words on two rows still give 1.
        int spaces;
    };
    // A word joins the current row while the row, with the space before it, still fits. "abcdefg
    // ab" is 10 characters, so it is split at capacity 9 but stays together at 11, the capacity of
    // the same phrase once finished. "abcdefg a" is 9 and fits both. For the first phrase "ab cd"
    // is 5, over the four allowed in row one, so "cd ef gh" fills a second row of exactly 8.
    const Case cases[] = {
        {"cat dog", false, false, 115 - 40 * 7.0f / 30, 125 - 40 * 7.0f / 30, 8, {{"cat", "dog"}}, 1},
        {"abcdefg hijklmn", false, false, 95, 105, 8, {{"abcdefg"}, {"hijklmn"}}, 1},
        {"abcdefg ab abcdefg ab abcdefg a",
         false,
         false,
         75,
         85,
         9,
         {{"abcdefg"}, {"ab"}, {"abcdefg"}, {"ab"}, {"abcdefg", "a"}},
         5},
        {"abcdefg ab abcdefg ab abcdefg a",
         false,
         true,
         75,
         85,
         11,
         {{"abcdefg", "ab"}, {"abcdefg", "ab"}, {"abcdefg", "a"}},
         5},
        // The first phrase: four letters in the first row, eight in the others.
        {"time sheet",
         true,
         false,
         115 - 40 * 10.0f / 30,
         125 - 40 * 10.0f / 30,
         8,
         {{"time"}, {"sheet"}},
         1},
        {"ab cd ef gh",
         true,
         false,
         115 - 40 * 11.0f / 30,
         125 - 40 * 11.0f / 30,
         8,
         {{"ab"}, {"cd", "ef", "gh"}},
         3},
        {"ab cd ef gh",
         false,
         false,
         115 - 40 * 11.0f / 30,
         125 - 40 * 11.0f / 30,
         8,
         {{"ab", "cd", "ef"}, {"gh"}},
         3},
    };
    for (const Case& c : cases) {
        // The same phrase occurs with different flags, so the trace names the flags as well.
        SCOPED_TRACE(std::string(c.phrase) + (c.first ? " first" : "") + (c.finished ? " finished" : ""));
        const auto layout = DailyPhrase::LayOut(c.phrase, c.first, c.finished);
        EXPECT_FLOAT_EQ(layout.edge, c.edge);
        EXPECT_FLOAT_EQ(layout.rowHeight, c.rowHeight);
        EXPECT_EQ(layout.capacity, c.capacity);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.spaces, c.spaces);
    }
}

// The daily phrase on its own canvas over the hub, with the run's level-save registry and the ad
// doubles.
class DailyPhrasePlayTest : public testing_support::AdTestBed {
protected:
    static constexpr const char* kRoot = "WordCanvas/DailyPhrase";

    // SavedSection asks the SaveManager instance for a save, so one has to exist before a test
    // body runs.
    DailyPhrasePlayTest() {
        auto* kept = engine::GameObject::Create("SaveManager");
        kept->AddComponent<Vesko::SaveManager>();
        engine::DontDestroyOnLoad(kept);
        StartAds();
    }
    // The level-save text is static and outlives the fixture, so it is emptied to keep one test's
    // guesses out of the next.
    ~DailyPhrasePlayTest() override { Nilo::PlayerLevels::_PlayerLevelsData.clear(); }

    // The game at phrase `level` (counted from 0), after a level-save text holding `section`.
    void Play(int level, const char* section = nullptr) {
        // The level and the saved section go in before the template is instantiated, because the
        // game picks both up as it starts.
        profile()._MainGameData.Set(Game::DailyPhrase, {level});
        profile()._DailyPhraseTutorial = true;
        if (section)
            Nilo::PlayerLevels::_PlayerLevelsData = std::string(R"({"DailyProgress":)") + section + "}";
        canvas = Nilo::UiBuild::RootCanvas("WordCanvas", 20)->gameObject();
        engine::Instantiate(&DailyPhrase::BuildTemplate, canvas);
        StepSeconds(0.3);
        game = DailyPhrase::Instance();
        ASSERT_TRUE(game);
    }
    static std::string Path(const std::string& tail) { return std::string(kRoot) + "/" + tail; }
    static bool Visible(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // Returns false when the key cannot be tapped, as happens once its letter has been used. Time
    // is stepped in either case.
    bool Press(char letter) {
        const bool tapped = ui.Tap(Path("MainPanel/Keyboard/" + std::string(1, letter)));
        StepSeconds(0.3);
        return tapped;
    }
    bool KeyShown(char letter) const { return Visible(Path("MainPanel/Keyboard/" + std::string(1, letter))); }
    std::string Shown() const { return daily_phrase_test::ShownPhrase(*game); }
    static int PetalsShown() { return daily_phrase_test::PetalsShown(kRoot); }
    // Makes a new save on each call and parses its text, so a test sees what would be stored, not
    // what the game holds in memory. If the section is missing the result is a default JsonValue.
    static JsonValue SavedSection() {
        const auto saved = Json::Parse(Vesko::SaveManager::Instance()->Save()).value;
        return saved.is_object() && saved.contains("DailyProgress") ? saved["DailyProgress"] : JsonValue();
    }
    // Needs five letters that are not in the phrase and were not pressed before, one for each
    // petal. It returns void because the ASSERT macros leave a function with a bare return. The
    // wait runs past LoseDelay so that the lost panel is up before a caller taps its buttons.
    void LoseWith(const std::string& wrong) {
        for (char c : wrong) ASSERT_TRUE(Press(c)) << c;
        StepSeconds(DailyPhrase::LoseDelay + 1.2);
        ASSERT_TRUE(Visible(Path("DailyPhraseLost")));
    }

    engine::GameObject* canvas = nullptr;
    engine::Ref<DailyPhrase> game;
};

TEST_F(DailyPhrasePlayTest, ALetterShowsEveryTileItIsOnAndAWrongOneCostsAPetalOnce) {
    Play(5);  // "turn out"
    // The space has no tile, so the eight characters of the phrase show as seven.
    EXPECT_EQ(Shown(), "_______");
    ASSERT_TRUE(Press('T'));
    EXPECT_EQ(Shown(), "T_____T");
    EXPECT_FALSE(KeyShown('T'));
    ASSERT_TRUE(Press('Z'));
    EXPECT_EQ(PetalsShown(), 4);
    EXPECT_FALSE(Press('Z'));  // its key is gone
    EXPECT_EQ(PetalsShown(), 4);
    // Right and wrong letters are stored in one list in the order pressed, and the second tap on Z
    // has added nothing to it.
    EXPECT_EQ(SavedSection().dump(), R"({"lettersPressed":["T","Z"],"petalsLost":1,"phraseLevel":5})");
}

TEST_F(DailyPhrasePlayTest, SavedGuessesAreReplayedWithoutLosingAnotherPetal) {
    Play(4, R"({"lettersPressed":["E","Q"],"petalsLost":1,"phraseLevel":4})");  // "come out"
    EXPECT_EQ(Shown(), "___E___");
    EXPECT_FALSE(KeyShown('E'));
    EXPECT_FALSE(KeyShown('Q'));
    EXPECT_EQ(PetalsShown(), 4);
    // Replaying Q must not count it again: the saved loss of 1 would otherwise become 2.
    EXPECT_EQ(SavedSection()["petalsLost"], 1);
    EXPECT_EQ(SavedSection()["lettersPressed"], JsonValue::array({"E", "Q"}));
}

TEST_F(DailyPhrasePlayTest, TheOneLetterHintTakesTheFirstLetterFromAToZAndIsSaved) {
    Play(6);  // "break up"
    Nilo::EconomyFunctionsLocal::IncrementPlayerCurrency(Nilo::Enums::Currency::CLOVER, 250, true);
    const int clovers = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER);
    ASSERT_TRUE(ui.Tap(Path("MainPanel/SideButtons/CostHint")));
    StepSeconds(0.3);
    // The hint goes by the alphabet and not by position: A is the fourth tile of "break up", and
    // B, the first tile, comes second.
    EXPECT_EQ(Shown(), "___A___");
    ASSERT_TRUE(ui.Tap(Path("MainPanel/SideButtons/CostHint")));
    StepSeconds(0.3);
    EXPECT_EQ(Shown(), "B__A___");
    // Two hints at 100 each. The balance is compared with the one read after the grant, so the
    // starting amount does not matter.
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), clovers - 200);
    EXPECT_EQ(PetalsShown(), 5);
    // Too few clovers for a third: the ad button stands in its place.
    EXPECT_FALSE(Visible(Path("MainPanel/SideButtons/CostHint")));
    EXPECT_TRUE(Visible(Path("MainPanel/SideButtons/RV")));
    EXPECT_EQ(SavedSection()["lettersPressed"], JsonValue::array({"A", "B"}));
}

TEST_F(DailyPhrasePlayTest, ARetryAfterALossKeepsTheGuessesAcrossASaveAndThePhraseCanStillBeWon) {
    Play(5);  // "turn out"
    ASSERT_TRUE(Press('T'));
    // None of these five letters is in "turn out", so the fifth takes the last petal.
    LoseWith("ZXQWY");
    // Until the player retries, a save forgets the phrase; the screen keeps it.
    EXPECT_EQ(SavedSection().dump(), R"({"lettersPressed":[],"petalsLost":0,"phraseLevel":5})");
    EXPECT_EQ(Shown(), "T_____T");

    MakeReady(AdFormat::Rewarded);
    ASSERT_TRUE(ui.Tap(Path("DailyPhraseLost/Banner/Retry")));
    Step();
    ASSERT_TRUE(ads->isShowing());
    ads->Close(true);
    // Waits out the time in which a late reward may still arrive, so the outcome of the ad is
    // settled before it is checked.
    StepSeconds(DailyPhrase::LateRewardSeconds + 0.5);
    EXPECT_FALSE(Visible(Path("DailyPhraseLost")));
    EXPECT_EQ(PetalsShown(), 5);
    EXPECT_EQ(Shown(), "T_____T");
    // The retry gives the petals back but keeps the wrong letters as pressed, so the saved loss is
    // 0 beside five wrong guesses.
    EXPECT_EQ(SavedSection().dump(),
              R"({"lettersPressed":["T","Z","X","Q","W","Y"],"petalsLost":0,"phraseLevel":5})");

    // These are the letters still hidden after T; the last one completes the phrase and moves the
    // level from 5 to 6.
    for (char c : std::string("URNO")) ASSERT_TRUE(Press(c)) << c;
    EXPECT_TRUE(game->won);
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Game::DailyPhrase), 6);
}

TEST_F(DailyPhrasePlayTest, GoingHomeAfterALossForgetsThePhrase) {
    Play(5);
    ASSERT_TRUE(Press('T'));
    LoseWith("ZXQWY");
    ASSERT_TRUE(ui.Tap(Path("DailyPhraseLost/Banner/Home")));
    Step();
    EXPECT_EQ(game->incorrectGuesses, 0);
    EXPECT_EQ(SavedSection().dump(), R"({"lettersPressed":[],"petalsLost":0,"phraseLevel":5})");
    // Going home is not a win, so the player meets the same phrase again.
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Game::DailyPhrase), 5);
}

TEST_F(DailyPhrasePlayTest, TheRetrysAdGoesHomeOnlyWhenItsSessionEndsWithoutAReward) {
    enum class Ending { RewardThenClose, CloseThenLateReward, CloseUnpaid };
    struct Case {
        const char* name;
        Ending ending;
        bool home;
    };
    const Case cases[] = {
        {"reward before the close", Ending::RewardThenClose, false},
        {"reward just after the close", Ending::CloseThenLateReward, false},
        {"no reward", Ending::CloseUnpaid, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play(5);
        LoseWith("ZXQWY");
        MakeReady(AdFormat::Rewarded);
        ASSERT_TRUE(ui.Tap(Path("DailyPhraseLost/Banner/Retry")));
        Step();
        ASSERT_TRUE(ads->isShowing());
        switch (c.ending) {
            case Ending::RewardThenClose:
                ads->Close(true);
                break;
            case Ending::CloseThenLateReward:
                ads->Close(false);
                // The reward comes 0.3 seconds after the close, still soon enough to count as
                // earned.
                StepSeconds(0.3);
                ads->Reward();
                break;
            case Ending::CloseUnpaid:
                ads->Close(false);
                break;
        }
        StepSeconds(DailyPhrase::LateRewardSeconds + 0.5);
        // Going home resets incorrectGuesses to 0 while a retry leaves it above 0, which is what
        // tells the two outcomes apart here. The petals show the opposite: five after a retry,
        // none after going home.
        EXPECT_EQ(game->incorrectGuesses == 0, c.home);
        EXPECT_EQ(PetalsShown(), c.home ? 0 : 5);
        // Removes this case's game and steps once, so that the next Play starts with a new canvas
        // and instance.
        engine::Destroy(canvas);
        Step();
    }
}

}  // namespace
