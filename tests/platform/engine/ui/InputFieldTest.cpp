/*
 * Sends keys and text through the host to an input field and checks both the stored text and what
 * its label shows. The field takes typed text only while it is selected, so the tests tap it
 * first. Strings with Vietnamese letters, which take several bytes in UTF-8, show that editing and
 * the limit work on letters. Return ends the edit, and the fixture collects the texts told by
 * onEndEdit.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/Input.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "support/UiDriver.h"

using namespace engine;

namespace {

class InputFieldTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    Image* box = MakeImage("Name", canvas->gameObject(), {0, 0}, {300, 60});
    InputField* field = box->gameObject()->AddComponent<InputField>();
    Text* label = RectTransform::Create("Label", box->gameObject())->gameObject()->AddComponent<Text>();
    testing_support::UiDriver ui{host()};
    std::vector<std::string> ends;

    void SetUp() override {
        field->SetTextComponent(label);
        field->onEndEdit.AddListener([this](const std::string& text) { ends.push_back(text); });
    }
    void Type(std::string_view text) {
        // The text is sent first and the step follows, so the field has handled it when the caller
        // checks.
        host().TypeText(text);
        Step();
    }
    void Press(KeyCode key) {
        host().Key(key, true);
        Step();
        host().Key(key, false);
        Step();
    }
};

TEST_F(InputFieldTest, TypedTextGoesInWhileSelectedAndKeysOnlyEdit) {
    Type("ignored");
    EXPECT_EQ(field->text(), "") << "not selected yet";
    ASSERT_TRUE(ui.Tap("Canvas/Name"));
    ASSERT_TRUE(field->isFocused());

    // A window host passes on both the key and the text it made: the letter goes in once.
    host().Key(KeyCode::C, true);
    Type("Ch");
    host().Key(KeyCode::C, false);
    Type("\u00E0o b\u1EA1");
    EXPECT_EQ(field->text(), "Ch\u00E0o b\u1EA1");
    EXPECT_EQ(ui.ReadText("Canvas/Name/Label"), "Ch\u00E0o b\u1EA1") << "the player sees it";

    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "Ch\u00E0o b") << "a backspace takes one whole letter";
    // The tab, the line break and the delete character are dropped, and the letters around them
    // are kept.
    Type("a\tb\nc\x7F");
    EXPECT_EQ(field->text(), "Ch\u00E0o babc") << "a line takes no control characters";

    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ch\u00E0o babc"}));
    Type("more");
    EXPECT_EQ(field->text(), "Ch\u00E0o babc");
}

TEST_F(InputFieldTest, TheCharacterLimitCountsLettersNotBytes) {
    field->SetCharacterLimit(5);
    ASSERT_TRUE(ui.Tap("Canvas/Name"));
    Type("Ti\u1EBFng Vi\u1EC7t");
    EXPECT_EQ(field->text(), "Ti\u1EBFng");
    Press(KeyCode::Backspace);
    // After the backspace there is room for one letter, so the second g is dropped.
    Type("gg");
    EXPECT_EQ(field->text(), "Ti\u1EBFng");
    // Text set from code is cut to the limit as well.
    field->SetText("\u0110\u01B0\u1EDDng d\u00E0i");
    EXPECT_EQ(field->text(), "\u0110\u01B0\u1EDDng");
}

}  // namespace
