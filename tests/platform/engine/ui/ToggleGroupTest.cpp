/*
 * Checks that toggles in one group exclude each other. Setup puts three toggles in a group and
 * writes their change events to a shared journal, whose order the tests compare. They cover
 * switching, refusing or allowing the last toggle to go off, and changes made without events.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/engine/ui/Toggle.h"
#include "platform/engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

class ToggleGroupTest : public ui_test::UiFixture {
protected:
    Canvas* canvas = MakeCanvas("Canvas");
    // Members are initialised in the order they are declared, so the canvas has to stay above the
    // group that is added to it.
    ToggleGroup* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<std::string> journal;
    std::vector<Toggle*> toggles;

    void SetUp() override {
        for (const char* name : {"A", "B", "C"}) {
            auto* t =
                MakeImage(name, canvas->gameObject(), {}, {10, 10})->gameObject()->AddComponent<Toggle>();
            t->SetGroup(group);
            // The captured name points to a string literal, so it stays valid after the loop.
            t->onValueChanged.AddListener(
                [this, name](bool on) { journal.push_back(std::string(name) + (on ? " on" : " off")); });
            toggles.push_back(t);
        }
    }
};

TEST_F(ToggleGroupTest, SwitchingTurnsTheOldToggleOffBeforeTheNewOneOn) {
    toggles[0]->SetIsOn(true);
    // Added after A went on, so it first runs when A goes off, and there it catches B going on too
    // early.
    toggles[0]->onValueChanged.AddListener(
        [this](bool) { EXPECT_FALSE(toggles[1]->isOn()) << "B is not on yet"; });
    toggles[1]->SetIsOn(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"A on", "A off", "B on"}));
    EXPECT_EQ(group->ActiveToggles(), std::vector<Toggle*>{toggles[1]});
}

TEST_F(ToggleGroupTest, SwitchOffIsRefusedUnlessAllowedAndCanChangeAtRunTime) {
    toggles[2]->SetIsOn(true);
    // Drops "C on", so a refused switch-off must leave the journal empty.
    journal.clear();
    toggles[2]->SetIsOn(false);
    EXPECT_TRUE(toggles[2]->isOn()) << "the last toggle on stays on";
    EXPECT_TRUE(journal.empty());

    group->SetAllowSwitchOff(true);
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(journal, (std::vector<std::string>{"C off"}));

    // Forbidding switch-off again with nothing on puts the first toggle on.
    group->SetAllowSwitchOff(false);
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(ToggleGroupTest, SettingWithoutNotifyStillKeepsTheGroupExclusive) {
    toggles[0]->SetIsOn(true);
    journal.clear();
    toggles[1]->SetIsOnWithoutNotify(true);
    // The silence covers both sides: A goes off without an event too.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
}

}  // namespace
