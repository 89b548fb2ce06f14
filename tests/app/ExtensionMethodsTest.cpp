/*
 * Checks small text, number and scene helpers against fixed examples. The first group is made of
 * pure functions, so those tests call them directly and need no running engine. The scene tests
 * share an alias of the engine fixture, build a few objects and let time pass with Step or
 * StepSeconds before they look at the result. That order matters there, because swings advance
 * only as the engine steps and the destroyed children are counted only after one.
 */
#include <string>
#include <utility>

#include "app/CoreExtensionMethods.h"
#include "app/EngineExtensionMethods.h"
#include "app/EngineHelper.h"
#include "app/Enums.h"
#include "app/ExtensionMethods.h"
#include "support/EngineTest.h"
#include "wordgames/JSONNode.h"

namespace {

using namespace Nilo;
using namespace Nilo::ExtensionMethods;

TEST(ExtensionMethodsTest, ReadableTimeShowsWholeHoursAndMinutes) {
    // Leftover seconds are dropped, not rounded: 59 gives "0 minutes", and 3659 is 3600 + 59, so
    // just "1 hr". The minutes part is left out when hours are present and it is zero. 7260 is 2 *
    // 3600 + 60, hence "2 hrs 1 min", with singular and plural chosen for each part.
    const std::pair<int, const char*> cases[] = {
        {0, "0 minutes"},      {59, "0 minutes"},      {60, "1 min"},
        {120, "2 mins"},       {3600, "1 hr"},         {3659, "1 hr"},
        {7260, "2 hrs 1 min"}, {10860, "3 hrs 1 min"}, {3720, "1 hr 2 mins"},
    };
    for (auto [seconds, text] : cases) EXPECT_EQ(ToReadableTimeFormat(seconds), text) << seconds;
}

TEST(ExtensionMethodsTest, SpacedEnumNamesBreakBeforeEveryLaterCapital) {
    EXPECT_EQ(ToSpacedString(Enums::MainGames::WordPuzzles), "Word Puzzles");
    // An underscore is not a capital, so it stays attached to the word before it and the blank
    // lands between it and the next capital.
    EXPECT_EQ(ToSpacedString(Enums::MainGames::VodirivAdiro_Boba), "Vodiriv Adiro_ Boba");
    EXPECT_EQ(ToSpacedString(Enums::Currency::SILVER_NOTES), "S I L V E R_ N O T E S");
}

TEST(ExtensionMethodsTest, SentencesGetBlanksBeforeTheirWords) {
    struct Case {
        const char* text;
        bool preserveAcronyms;
        const char* expected;
    };
    // With acronyms preserved, "HTMLPage" breaks before the P because a small letter follows it;
    // without, a capital after another capital gets no blank and the text stays whole. A blank
    // already present is not doubled, and text of blanks alone becomes empty.
    const Case cases[] = {
        {"TileMatch", false, "Tile Match"},
        {"HTMLPage", true, "HTML Page"},
        {"HTMLPage", false, "HTMLPage"},
        {"Tile Match", false, "Tile Match"},
        {"ABC", true, "ABC"},
        {"   ", false, ""},
        {"", true, ""},
        {"aB", false, "a B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddSpacesToSentence(c.text, c.preserveAcronyms), c.expected) << c.text;
}

TEST(ExtensionMethodsTest, EventNamesAreLowerSnakeCase) {
    EXPECT_EQ(ChangeSpaceToUnderscoreAndLower("Rose Garden Set"), "rose_garden_set");
    EXPECT_EQ(ChangeSpaceToUnderscoreAndLower(" \t "), "");
    EXPECT_EQ(ChangeSpaceToUnderscoreAndLower(""), "");
}

TEST(ExtensionMethodsTest, JsonIsEmptyWhenMissingNullOrBlankText) {
    const auto doc = engine::JsonValue::parse(
        R"({"blank": "  ", "empty": "", "null": null, "zero": 0, "word": "x", "list": [], "object": {}})");
    // Only a missing key, null and blank text count as empty. The number 0, an empty list and an
    // empty object are values, so callers cannot use this to test for an empty container.
    const std::pair<const char*, bool> cases[] = {
        {"missing", true}, {"blank", true}, {"empty", true}, {"null", true},
        {"zero", false},   {"word", false}, {"list", false}, {"object", false},
    };
    for (auto [key, empty] : cases) EXPECT_EQ(IsJSONEmpty(doc, key), empty) << key;
    EXPECT_TRUE(IsJSONEmpty(nullptr));
    const Vesko::JSONNode wordGameNode = "\n";
    EXPECT_TRUE(IsJSONEmpty(&wordGameNode));
}

TEST(ExtensionMethodsTest, MailLinksWriteBlanksAsPercentTwenty) {
    // The plus sign must become %2B, since form-style decoding would read a bare one as a blank.
    EXPECT_EQ(MyEscapeURL("a b+c&d"), "a%20b%2Bc%26d");
    // Escaping works on bytes: the accented letter is two bytes in UTF-8 and so yields two
    // escapes, and the line feed is written with its leading zero as %0A.
    EXPECT_EQ(MyEscapeURL("caf\xC3\xA9\n"), "caf%C3%A9%0A");
    EXPECT_EQ(MailToLink("help@example.com", "Need help", "Hi there"),
              "mailto:help@example.com?subject=Need%20help&body=Hi%20there");
}

TEST(ExtensionMethodsTest, PivotPresetsByColumnAndRow) {
    EXPECT_EQ(GetVector2FromPivot(PivotPresets::TopLeft), engine::Vec2(0, 1));
    EXPECT_EQ(GetVector2FromPivot(PivotPresets::MiddleCenter), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(GetVector2FromPivot(PivotPresets::BottomRight), engine::Vec2(1, 0));
    // A number cast to the enum is answered with the (0, 0) corner instead of failing.
    EXPECT_EQ(GetVector2FromPivot(static_cast<PivotPresets>(9)), engine::Vec2(0, 0));
}

TEST(ExtensionMethodsTest, IndexClampsKeepWithinTheirRange) {
    // The second argument is a count, not a last index: 5 in a range of 5 becomes 4.
    EXPECT_EQ(CoreExtensionMethods::ClampIndex(5, 5), 4);
    EXPECT_EQ(CoreExtensionMethods::ClampIndex(-1, 5), 0);
    EXPECT_EQ(CoreExtensionMethods::ClampIndex(2, 5), 2);
    EXPECT_EQ(CoreExtensionMethods::ClampIE(3, 4, 10), 4);
    // The lower bound is included and the upper one is not, so 10 in the range 4 to 10 comes back
    // as 9.
    EXPECT_EQ(CoreExtensionMethods::ClampIE(10, 4, 10), 9);
}

TEST(EngineHelperTest, AnglesWrapIntoOneTurnAndFaceRightOnTheRightHalf) {
    EXPECT_FLOAT_EQ(EngineHelper::WrapDeg(-90), 270);
    EXPECT_FLOAT_EQ(EngineHelper::WrapDeg(720), 0);
    // More than one turn has to be added here: -450 + 360 is still negative, and -450 + 720 gives
    // 270.
    EXPECT_FLOAT_EQ(EngineHelper::WrapDeg(-450), 270);
    // The two edges differ: exactly 90 still faces right, while exactly 270 does not. Negative
    // angles are judged by their wrapped value, so -45 counts as 315.
    EXPECT_TRUE(EngineHelper::CheckDirectionRightByDeg(90));
    EXPECT_FALSE(EngineHelper::CheckDirectionRightByDeg(90.5f));
    EXPECT_FALSE(EngineHelper::CheckDirectionRightByDeg(270));
    EXPECT_TRUE(EngineHelper::CheckDirectionRightByDeg(271));
    EXPECT_TRUE(EngineHelper::CheckDirectionRightByDeg(-45));
}

using SceneHelpersTest = testing_support::EngineTest;

TEST_F(SceneHelpersTest, ChildIndexCountsOnlyActiveSiblingsBefore) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* a = engine::GameObject::Create("A", parent);
    auto* b = engine::GameObject::Create("B", parent);
    auto* c = engine::GameObject::Create("C", parent);
    // With both earlier siblings inactive, the third child has index 0 although its plain position
    // is 2.
    a->SetActive(false);
    b->SetActive(false);
    auto* stranger = engine::GameObject::Create("Stranger");

    EXPECT_EQ(
        EngineExtensionMethods::GetIndexOfChildConsideringActiveSiblings(parent->transform, c->transform), 0);
    EXPECT_EQ(EngineExtensionMethods::GetIndexOfChildConsideringActiveSiblings(parent->transform,
                                                                               stranger->transform),
              -1);
}

TEST_F(SceneHelpersTest, DescendantsComeDepthFirstAndChildrenAreDestroyed) {
    auto* root = engine::GameObject::Create("Root");
    auto* a = engine::GameObject::Create("A", root);
    engine::GameObject::Create("A1", a);
    engine::GameObject::Create("B", root);

    // A1 must come between A and B; a walk level by level would give "A B A1 " instead. The root
    // itself is not in the list.
    std::string names;
    for (auto* t : EngineExtensionMethods::GetAllChildrenRecursive(root->transform))
        names += t->gameObject()->name + " ";
    EXPECT_EQ(names, "A A1 B ");

    DestroyChildren(root->transform);
    Step();
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(SceneHelpersTest, AWobbleSwingsOutBothWaysAndComesBackToRest) {
    auto* bell = engine::GameObject::Create("Bell");
    GentleRotateZ(bell->transform, 10, 1.0f);

    // With a duration of 1, the swing reaches -10 after 0.5 s, crosses to +10 one second later and
    // needs another half second to return. The last wait ends at 2.1 s, just past the end, so the
    // angle can be held to a much tighter tolerance.
    StepSeconds(0.5);
    EXPECT_NEAR(bell->transform.localEulerZ, -10, 0.5f);
    StepSeconds(1.0);
    EXPECT_NEAR(bell->transform.localEulerZ, 10, 0.5f);
    StepSeconds(0.6);
    EXPECT_NEAR(bell->transform.localEulerZ, 0, 1e-3f);
}

TEST_F(SceneHelpersTest, StoppingTheFirstSwingStopsTheWholeWobble) {
    auto* bell = engine::GameObject::Create("Bell");
    auto first = GentleRotateZTween(bell->transform, 10, 1.0f);
    // A quarter second falls inside the first swing, which lasts half the duration, so the later
    // swings have yet to start when the handle is killed.
    StepSeconds(0.25);
    first.Kill();
    const float stoppedAt = bell->transform.localEulerZ;

    StepSeconds(2.0);
    EXPECT_FLOAT_EQ(bell->transform.localEulerZ, stoppedAt);
}

TEST_F(SceneHelpersTest, AWobbleEndsQuietlyWithItsObject) {
    auto* bell = engine::GameObject::Create("Bell");
    GentleRotateZ(bell->transform, 10, 0.2f);
    // At 0.15 s the first swing of 0.1 s is over and the object goes away in the middle of the
    // second. The wait that follows outlasts what was left of the wobble, so a late update of the
    // dead object would show up in the log.
    StepSeconds(0.15);
    engine::Destroy(bell);
    StepSeconds(0.5);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
