/*
 * Tests the player's name from the rule that accepts or refuses it to the widgets that show it.
 * The fixture puts an edit field and a separate label over one profile, so a saved name can be
 * followed from the field into the profile, on to the listeners and back to the label. A table of
 * names runs through both the bare rule and the save path, which must agree. Further tests cover
 * generated names, taps and typing, abandoned edits, a name that changes underneath the widgets,
 * and the analytics user id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FakeProductAnalytics.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Strings.h"
#include "player/AccountConflictManager.h"
#include "player/PlayerProfile.h"
#include "player/RandomNameGenerator.h"
#include "player/UserDelegates.h"
#include "player/UserFunctions.h"
#include "player/UsernameEdit.h"
#include "player/UsernameUpdated.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/UiBuild.h"

namespace {

using engine::services::ServiceDoors;
using Nilo::App;
using Nilo::UserFunctions;
using Nilo::UsernameEdit;

// One name and its expected fate. The flag serves three checks: the rule itself, the cross beside
// the field, and the result of saving.
struct NameCase {
    const char* name;
    std::string text;
    bool valid;
    const char* help;  // what saving it says; null when it is stored
};

// GoogleTest prints a failing parameter through this operator, so the report shows the case name.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.name;
}

// The length must lie between 6 and 25, both included. Blanks at the ends do not count towards it:
// "   abc   " has nine characters but is refused as three. They are not cut off when a name is
// stored, as " Sunny Fox" shows. Blocked words match inside a longer name and in any mix of upper
// and lower case.
const NameCase kNames[] = {
    {"FiveLetters", "Sunny", false, UsernameEdit::LengthHelp},
    {"SixLetters", "Sunnys", true, nullptr},
    {"TwentyFive", std::string(25, 'a'), true, nullptr},
    {"TwentySix", std::string(26, 'a'), false, UsernameEdit::LengthHelp},
    {"BlanksAroundThreeLetters", "   abc   ", false, UsernameEdit::LengthHelp},
    {"SixBlanks", "      ", false, UsernameEdit::LengthHelp},
    {"Empty", "", false, UsernameEdit::LengthHelp},
    {"BlockedNumberInAnyCase", "Xy198964Zw", false, UsernameEdit::NotAvailableHelp},
    {"BlockedWordInAnyCase", "MyVaGiNa1", false, UsernameEdit::NotAvailableHelp},
    {"LeadingBlankIsKept", " Sunny Fox", true, nullptr},
    {"LettersBeyondAscii", "Zoë Müller", true, nullptr},
    {"ControlCharacter", std::string("Sunny\x01Fox"), false, UsernameEdit::NotAvailableHelp},
    {"LineBreak", "Sunny\nFox", false, UsernameEdit::NotAvailableHelp},
    {"MarkupIsPlainText", "<b>Fox</b>", true, nullptr},
};

// The application object, and the name field on a canvas over a profile named "OldName1".
class UserNamesTest : public testing_support::EngineTest {
protected:
    UserNamesTest() {
        ServiceDoors::Set(analytics);
        engine::GameObject::Create("App")->AddComponent<App>();
        App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        App::m_PlayerProfile->_User.Username = "OldName1";
        auto* canvas = Nilo::UiBuild::RootCanvas("Canvas", 0);
        // Built after the profile has its name, because the field shows the stored name from the
        // beginning.
        edit = UsernameEdit::Build(canvas->gameObject());
        // The text "authored" is a placeholder that the component added below replaces with the
        // profile's name.
        label = Nilo::UiBuild::Label(canvas->gameObject(), "Label", "authored", 30, {0, 300}, {400, 60});
        label->gameObject()->AddComponent<Nilo::UsernameUpdated>();
        // The callback writes to this fixture's counter, so the subscription is kept in a member
        // beside it.
        notices_ = Nilo::UserDelegates::UsernameUpdated.Subscribe([this] { ++notices; });
        Step();
    }

    std::string Stored() const { return App::m_PlayerProfile->_User.Username; }
    // Asks for visibility including the parents. The found object is used without a check, so the
    // path must exist.
    bool Shown(const char* path) const { return testing_support::UiDriver::Find(path)->activeInHierarchy(); }
    int Sent(const std::string& name) const { return static_cast<int>(analytics->EventsNamed(name).size()); }
    std::string Help() const { return edit->_Help->text(); }

    std::shared_ptr<engine::services::FakeProductAnalytics> analytics =
        std::make_shared<engine::services::FakeProductAnalytics>();
    engine::Ref<UsernameEdit> edit;
    engine::Ref<engine::Text> label;
    testing_support::UiDriver ui{host()};
    int notices = 0;

private:
    engine::Subscription notices_;
};

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class NameCases : public UserNamesTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameCases, TheRuleAndWhatSavingSays) {
    const auto& c = GetParam();
    EXPECT_EQ(UserFunctions::GetValid(c.text), c.valid);
    edit->SetEditMode(true);
    edit->_Field->SetText(c.text);
    // The cross reacts to the text alone, before any attempt to save.
    EXPECT_EQ(Shown("Canvas/UsernameEdit/Cross"), !c.valid);
    EXPECT_EQ(edit->SetUsername(), c.valid);
    if (c.help) {
        EXPECT_EQ(Help(), c.help);
        EXPECT_TRUE(Shown("Canvas/UsernameEdit/Help"));
        // A refused name leaves the profile as it was, and the listeners hear nothing.
        EXPECT_EQ(Stored(), "OldName1");
        EXPECT_EQ(notices, 0);
    } else {
        EXPECT_EQ(Stored(), c.text);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_FALSE(label->richText()) << "a typed name is never markup";
        EXPECT_EQ(notices, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NameCases, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserNamesTest, EveryGeneratedNameFollowsTheRuleAndTwoTapsInOneTickDiffer) {
    std::set<std::string> names;
    for (int i = 0; i < 300; ++i) {
        const std::string name = Nilo::RandomNameGenerator::GenerateRandomName();
        EXPECT_TRUE(UserFunctions::GetValid(name)) << name;
        // Counted in code points, not bytes. Generated names stay within 7 to 20, inside the 6 to
        // 25 that the rule allows.
        const auto length = engine::Strings::CodePointCount(name);
        EXPECT_GE(length, 7u) << name;
        EXPECT_LE(length, 20u) << name;
        names.insert(name);
    }
    // The byte C3 opens a two-byte UTF-8 sequence, and the letter after it cannot complete one.
    // The literal is split because the F would otherwise be read as another digit of the hex
    // escape.
    EXPECT_FALSE(
        UserFunctions::GetValid("Sunny\xC3"
                                "Fox"))
        << "broken text is no name";
    // Some repeats among the 300 draws are allowed, since the parts of a name are picked at
    // random.
    EXPECT_GT(names.size(), 250u) << "one generator for the run, not one per clock tick";
    EXPECT_EQ(Nilo::RandomNameGenerator::Adjectives.front(), "Sweet");
    EXPECT_EQ(Nilo::RandomNameGenerator::Nouns.back(), "Daisy");
}

TEST_F(UserNamesTest, TheFieldShowsTheNameUntilThePencilIsTapped) {
    EXPECT_FALSE(edit->editMode);
    EXPECT_EQ(edit->_Field->text(), "OldName1");
    EXPECT_FALSE(edit->_Field->interactable());
    EXPECT_TRUE(Shown("Canvas/UsernameEdit/Edit/Pencil"));
    EXPECT_FALSE(Shown("Canvas/UsernameEdit/Cross"));
    EXPECT_EQ(label->text(), "OldName1");

    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    EXPECT_TRUE(edit->editMode);
    EXPECT_FALSE(Shown("Canvas/UsernameEdit/Edit/Pencil"));
    EXPECT_TRUE(edit->_Field->isFocused());
    EXPECT_EQ(Sent("tap_edit_handle"), 1);

    // Typing: the cross follows the rule letter by letter.
    host().Key(engine::KeyCode::Backspace, true);
    // The key has to be down during a step to be noticed, so it is released only afterwards.
    Step();
    host().Key(engine::KeyCode::Backspace, false);
    host().TypeText("__");
    Step();
    // The backspace took the final 1 and the two underscores followed. That makes nine permitted
    // characters, so the cross stays hidden.
    EXPECT_EQ(edit->_Field->text(), "OldName__");
    EXPECT_FALSE(Shown("Canvas/UsernameEdit/Cross"));
    edit->_Field->SetText("Abc");
    EXPECT_TRUE(Shown("Canvas/UsernameEdit/Cross"));

    // The check button with a bad name explains and stays in edit mode.
    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    EXPECT_TRUE(edit->editMode);
    EXPECT_EQ(Help(), UsernameEdit::LengthHelp);

    // A good name saved with the keyboard's done: stored, told, help gone, back to display.
    edit->_Field->Select();
    edit->_Field->SetText("Brand New Name");
    host().Key(engine::KeyCode::Return, true);
    Step();
    host().Key(engine::KeyCode::Return, false);
    EXPECT_EQ(Stored(), "Brand New Name");
    EXPECT_FALSE(edit->editMode);
    EXPECT_FALSE(Shown("Canvas/UsernameEdit/Help"));
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(Sent("edit_handle"), 1);
    EXPECT_EQ(label->text(), "Brand New Name");

    // Editing again and saving the same name tells the listeners but reports no edit.
    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    // The same button does both jobs: the first tap opens the editor and this one saves the
    // unchanged text.
    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    EXPECT_FALSE(edit->editMode);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(Sent("edit_handle"), 1);
}

TEST_F(UserNamesTest, LeavingEditModeWithoutSavingPutsTheStoredNameBack) {
    edit->SetEditMode(true);
    edit->_Field->SetText("Half typed");
    // Leaves without saving. The draft must be gone when the editor is opened again, not just
    // hidden.
    edit->SetEditMode(false);
    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    EXPECT_TRUE(edit->editMode);
    EXPECT_EQ(edit->_Field->text(), "OldName1");
    EXPECT_EQ(Stored(), "OldName1");
}

TEST_F(UserNamesTest, ANameAMergeBroughtInIsShownAndEditedFromThere) {
    App::m_PlayerProfile->_User.Username = "CloudName";
    // Raises the reload event by hand after changing the profile directly. Until then the widgets
    // have not been told about the new name.
    Nilo::AccountConflictManager::reloadAllItems.Raise();
    EXPECT_EQ(label->text(), "CloudName");
    EXPECT_EQ(edit->_Field->text(), "CloudName");
    ASSERT_TRUE(ui.Tap("Canvas/UsernameEdit/Edit"));
    // No field is selected explicitly, so the X at the end shows that the tap gave the field focus
    // with the caret behind the last letter.
    host().TypeText("X");
    Step();
    EXPECT_EQ(edit->_Field->text(), "CloudNameX");
}

TEST_F(UserNamesTest, TheApplicationMakesANewNameTheAnalyticsUserId) {
    edit->SetEditMode(true);
    edit->_Field->SetText("Sunny Fox 7");
    ASSERT_TRUE(edit->SetUsername());
    // The test never sets the id itself; it arrives through the App component that the fixture
    // created, as a result of the save.
    EXPECT_EQ(analytics->userId, "Sunny Fox 7");
}

}  // namespace
