/*
 * Plays the daily phrase in the real game, from the hub to the stored files. The long test wins
 * the first phrase, takes the hint on the second, makes two wrong guesses, closes the window, and
 * starts again a day later to see the guesses replayed. The short one opens the hint lesson for
 * each hand and measures where its words stand. Helpers tap keys by their path in the scene and
 * read progress back from disk, so both what is shown and what is saved are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/system/Json.h"
#include "platform/system/TimeSpan.h"
#include "player/EconomyFunctionsLocal.h"
#include "player/GameLevelController.h"
#include "player/LocalSaveFunctions.h"
#include "player/PlayerLocalProfile.h"
#include "support/RealGame.h"
#include "support/StoredRecords.h"
#include "support/UiDriver.h"
#include "wordgames/DailyPhraseTest.h"
#include "wordgames/dailyphrase/DailyPhrase.h"

namespace {

using engine::Json;
using engine::JsonValue;
using Nilo::DailyPhrase;

constexpr const char* kGame = "WordCanvas/WordContainer/DailyPhrase";

class DailyPhraseFlowTest : public testing_support::RealGameTest {
protected:
    // Reads the file on disk, not the game's memory: the bytes are unpacked first and then parsed.
    // Bytes that cannot be unpacked give a JSON null, which the callers can tell from a record.
    JsonValue StoredLevels() const {
        std::ifstream in(game.DataFile("files/PlayerLevel.json"), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        auto text = Nilo::LocalSaveFunctions::DecompressString(bytes.str());
        if (!text) return nullptr;
        return Json::Parse(*text).value;
    }
    // Gives null when the save is not an object or has no such section, so a test can check for an
    // object before it looks inside.
    JsonValue StoredSection() const {
        const JsonValue root = StoredLevels();
        return root.is_object() && root.contains("DailyProgress") ? root["DailyProgress"] : JsonValue();
    }
    static bool Shown(const std::string& path) {
        auto* go = testing_support::UiDriver::Find(path);
        return go && go->activeInHierarchy();
    }
    // Starts on the hub and ends with the Word scene active, which must be so before the phrase
    // instance is taken. The steps between give each screen time to change.
    void OpenDailyPhrase() {
        ASSERT_TRUE(game.TapText("School")) << game.VisibleTextList();
        game.StepSeconds(1);
        ASSERT_TRUE(game.ui().Tap("HubCanvas/Screens/GameSelector/Cards/Words/DailyPhrase/Play"));
        game.StepSeconds(3);
        ASSERT_EQ(game.ActiveScene(), "Word");
        ASSERT_TRUE(DailyPhrase::Instance());
    }
    bool PressKey(char letter) {
        // The time is stepped whether or not the tap landed, and the result is passed back so that
        // a test can insist on it.
        const bool tapped =
            game.ui().Tap(std::string(kGame) + "/MainPanel/Keyboard/" + std::string(1, letter));
        game.StepSeconds(0.3);
        return tapped;
    }
    // Unlike the overload that takes a path and tells whether an object is active, this one gives
    // the letters of the phrase with blanks for those not yet found.
    static std::string Shown(const DailyPhrase& phrase) { return daily_phrase_test::ShownPhrase(phrase); }
    static int PetalsShown() { return daily_phrase_test::PetalsShown(kGame); }
};

TEST_F(DailyPhraseFlowTest, FirstPhraseWonThenGuessesOnTheSecondKeptAcrossARestartAndADay) {
    // Taken before the first start, so that the same clock can be moved on by a day between the
    // two runs.
    auto& clock = game.UseFakeClock();
    game.StartToHub();
    game.SkipMapPresentations();
    OpenDailyPhrase();
    DailyPhrase* phrase = DailyPhrase::Instance().get();

    // The first phrase opens on its tutorial panel, with no way out of the scene.
    EXPECT_TRUE(game.SeesText("The Daily Phrase")) << game.VisibleTextList();
    EXPECT_FALSE(Shown("WordCanvas/TopBar/Back"));
    ASSERT_TRUE(game.TapText("Start"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Shown(std::string(kGame) + "/Tutorial"));
    // T, H and E are given; the keys of the six given letters are gone.
    EXPECT_EQ(Shown(*phrase),
              "T__E"
              "_HEET");
    for (char given : {'T', 'H', 'E', 'B', 'O', 'A'})
        EXPECT_FALSE(Shown(std::string(kGame) + "/MainPanel/Keyboard/" + std::string(1, given))) << given;
    EXPECT_EQ(PetalsShown(), 5);
    EXPECT_TRUE(game.SeesText("Definition:\na record of the hours worked by employees."))
        << game.VisibleTextList();

    // Read before the last letter, since the win pays as soon as S is pressed.
    const int clovers = Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER);
    ASSERT_TRUE(PressKey('I'));
    ASSERT_TRUE(PressKey('M'));
    EXPECT_EQ(Shown(*phrase),
              "TIME"
              "_HEET");
    ASSERT_TRUE(PressKey('S'));
    // Won: paid and the level raised at once, the popup after the phrase has slid away.
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::DailyPhrase), 1);
    EXPECT_EQ(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), clovers + 50);
    game.StepSeconds(1);
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Well done!"); }, 6)) << game.VisibleTextList();
    game.StepSeconds(1.2);
    ASSERT_TRUE(game.TapText("Continue")) << game.VisibleTextList();
    ASSERT_TRUE(game.StepUntil([&] { return game.SeesText("Play level 2"); }, 15)) << game.VisibleTextList();
    ASSERT_TRUE(game.TapText("Play level 2"));
    game.StepSeconds(1);

    // The second phrase teaches the one-letter hint: its button is the one thing to tap.
    EXPECT_EQ(Shown(*phrase),
              "____"
              "__");
    EXPECT_TRUE(Shown(std::string(kGame) + "/MainPanel/Overlayer"));
    // The hint is paid for with clovers, so the balance is checked before the tap; otherwise a
    // failed hint could be mistaken for a fault in the lesson.
    ASSERT_GE(Nilo::EconomyFunctionsLocal::GetCurrency(Nilo::Enums::Currency::CLOVER), 100);
    ASSERT_TRUE(game.ui().Tap(std::string(kGame) + "/MainPanel/SideButtons/CostHint"));
    game.StepSeconds(0.5);
    EXPECT_FALSE(Shown(std::string(kGame) + "/MainPanel/Overlayer"));
    EXPECT_EQ(Shown(*phrase),
              "__C_"
              "__");  // PICK UP: C is the first of its letters from A to Z
    ASSERT_TRUE(PressKey('Z'));
    ASSERT_TRUE(PressKey('X'));
    // C came from the hint and costs no petal. Z and X are not in PICK UP, so 5 petals become 3.
    EXPECT_EQ(PetalsShown(), 3);
    game.StepSeconds(1);
    game.CloseWindow();

    const JsonValue section = StoredSection();
    ASSERT_TRUE(section.is_object()) << StoredLevels().dump();
    // Letters are stored in the order they were played, and the one revealed by the hint is kept
    // among them.
    EXPECT_EQ(section["lettersPressed"], JsonValue::array({"C", "Z", "X"}));
    EXPECT_EQ(section["petalsLost"], 2);
    auto profile = testing_support::StoredProfile(game);
    ASSERT_TRUE(profile);
    EXPECT_NE(profile->dump().find("\"_DailyPhraseTutorial\":true"), std::string::npos);

    // A day later the same phrase waits, with its guesses replayed and no petal lost again.
    clock.Advance(engine::TimeSpan::FromDays(1));
    game.StartToHub();
    OpenDailyPhrase();
    // The pointer from the first run belongs to a closed game and must be taken anew.
    phrase = DailyPhrase::Instance().get();
    EXPECT_EQ(Nilo::GameLevelController::GetLevel(Nilo::Enums::MainGames::DailyPhrase), 1);
    EXPECT_EQ(Shown(*phrase),
              "__C_"
              "__");
    // Replaying Z and X must not charge for them again: a second charge would leave 1 petal, not
    // 3.
    EXPECT_EQ(PetalsShown(), 3);
    for (char pressed : {'C', 'Z', 'X'})
        EXPECT_FALSE(Shown(std::string(kGame) + "/MainPanel/Keyboard/" + std::string(1, pressed))) << pressed;
    EXPECT_TRUE(Shown(std::string(kGame) + "/MainPanel/Keyboard/P"));
    EXPECT_FALSE(Shown(std::string(kGame) + "/MainPanel/Overlayer"));

    // The dictionary lists the phrase won, with the definition it came with.
    ASSERT_TRUE(game.ui().Tap("WordCanvas/TopBar/Dictionary"));
    game.StepSeconds(1.5);
    EXPECT_TRUE(game.SeesText("Dictionary")) << game.VisibleTextList();
    EXPECT_FALSE(game.SeesText("pick up")) << "the phrase being played is not listed";
    ASSERT_TRUE(game.TapText("time sheet")) << game.VisibleTextList();
    game.Step();
    EXPECT_TRUE(
        game.SeesText("Phrase:\ntime sheet\n\nDefinition:\na record of the hours worked by employees"))
        << game.VisibleTextList();
    ASSERT_TRUE(game.ui().Tap("PopupCanvas/PopupParent/Dictionary/Frame/Close"));
    game.StepSeconds(2);
    EXPECT_FALSE(game.SeesText("Dictionary"));
    game.CloseWindow();
    // Opening and closing the dictionary leaves the guesses as they were, in the same order.
    EXPECT_EQ(StoredSection()["lettersPressed"], JsonValue::array({"C", "Z", "X"}));
}

// The second phrase's hint lesson tells what to do in words, on the screen, for a right- and a
// left-handed player alike (the hint column stands at the right edge for both).
TEST_F(DailyPhraseFlowTest, TheHintLessonsWordsStandOnTheScreenForEitherHand) {
    for (const bool rightHanded : {true, false}) {
        SCOPED_TRACE(rightHanded ? "right-handed" : "left-handed");
        // Each round begins with a new player, so nothing from the right-handed round carries
        // over. The hand and the level are then set before the scene opens; level 1 means one
        // phrase won, which brings up the second.
        testing_support::NewPlayerOnTheHub(game);
        Nilo::App::m_PlayerLocalProfile->SetRightHanded(rightHanded);
        Nilo::GameLevelController::SetLevel(Nilo::Enums::MainGames::DailyPhrase, 1);
        OpenDailyPhrase();
        game.StepSeconds(1);
        ASSERT_TRUE(Shown(std::string(kGame) + "/MainPanel/Overlayer"));
        game.Shot(rightHanded ? "daily_phrase_hint_lesson_right" : "daily_phrase_hint_lesson_left");
        const std::string words = "Stuck? Tap here to reveal a letter.";
        ASSERT_TRUE(game.SeesText(words)) << game.VisibleTextList();
        const engine::Text* tag = nullptr;
        // Looks only among the texts that are drawn, and matches the whole sentence.
        for (const auto* text : game.DrawnTexts())
            if (text->text() == words) tag = text;
        ASSERT_TRUE(tag);
        // The text's parent is the bubble around it. Its full rectangle must fit the 1280 by 720
        // screen, which is stricter than checking the words alone.
        const auto* bubble = engine::RectTransform::Of(tag->gameObject()->parent());
        EXPECT_TRUE(testing_support::Inside(bubble->WorldRect(), engine::Rect{0, 0, 1280, 720}))
            << bubble->WorldRect().x << " " << bubble->WorldRect().width;
        game.Quit();
    }
}

}  // namespace
