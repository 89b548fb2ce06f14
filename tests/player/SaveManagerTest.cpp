/*
 * Tests how the level-save text is put together from the sections of registered game modes and
 * handed back to them. The registry takes the stored text in PlayerLevels::_PlayerLevelsData as
 * its base, asks its modes for their sections and returns the merged text; the tests store that
 * result themselves where a later step needs it. Fake modes return, withhold or fail to build a
 * section, while a scene-bound one registers through its component life. The stored text is
 * static, so the fixture clears it around each test.
 */
#include <functional>
#include <stdexcept>
#include <vector>

#include "player/LocalSaveFunctions.h"
#include "player/PlayerLevels.h"
#include "player/SaveDevice.h"
#include "player/SaveManager.h"
#include "support/EngineTest.h"
#include "wordgames/WordGameSaveKeys.h"

namespace {

using Nilo::PlayerLevels;
using Nilo::WordGameSaveKeys;
using Vesko::JSONNode;
using Vesko::SaveManager;

// A game mode whose section is whatever the test says, counting how often it is asked.
class FakeMode : public Vesko::ISaveable {
public:
    FakeMode(std::string key, std::function<JSONNode()> section)
        : key_(std::move(key)), section_(std::move(section)) {}
    std::string SaveId() const override { return key_; }
    JSONNode Save() override {
        // Counted before the section is built, so a call that throws is counted too.
        ++asked;
        return section_();
    }
    // Only recorded: what Save returns still comes from the function given at construction,
    // whatever was reloaded.
    void Reload(const JSONNode& section) override { reloaded.push_back(section); }
    int asked = 0;
    std::vector<JSONNode> reloaded;

private:
    std::string key_;
    std::function<JSONNode()> section_;
};

// A game mode living on a scene object, registering while it lives, as the word games do.
class SceneMode : public engine::Component, public Vesko::ISaveable {
public:
    std::string SaveId() const override { return WordGameSaveKeys::WordSearch; }
    JSONNode Save() override { return {{"board", {{"foundWords", found}}}}; }
    void Reload(const JSONNode& section) override {
        // A null section, as a mode gets when the text has none for it, empties the list instead
        // of leaving the old words in place.
        found = section.is_object() ? section["board"]["foundWords"].get<std::vector<std::string>>()
                                    : std::vector<std::string>{};
    }
    std::vector<std::string> found{"cat"};

protected:
    // Needs a SaveManager to exist already; the fixture creates its own before a test body can add
    // this component.
    void Awake() override { SaveManager::Instance()->Register(*this); }
    void OnDestroy() override {
        // The registry may already be gone when this object is destroyed, so the instance is
        // checked before use.
        if (auto registry = SaveManager::Instance()) registry->Deregister(*this);
    }
};

std::function<JSONNode()> Gives(const char* json) {
    // The text is parsed once, when the function is made, and each call returns a fresh copy.
    // Malformed JSON therefore throws while the case is being set up, not inside the registry's
    // Save.
    return [section = JSONNode::parse(json)] { return section; };
}
std::function<JSONNode()> GivesNothing() {
    // A default-constructed node is null, which a mode uses to say it has nothing to save.
    return [] { return JSONNode(); };
}
std::function<JSONNode()> Throws() {
    // Stands for a mode caught in a state it can't save; the message is looked for in the log by
    // FailingModeIsLoggedWithItsSection.
    return []() -> JSONNode { throw std::runtime_error("board is half built"); };
}

class SaveManagerTest : public testing_support::EngineTest {
protected:
    // Cleared before the test as well as after it, because the text is static and any other test
    // in the process may have left one behind.
    SaveManagerTest() { PlayerLevels::_PlayerLevelsData.clear(); }
    ~SaveManagerTest() override { PlayerLevels::_PlayerLevelsData.clear(); }

    // Created as a member, so the registry is in place before a test adds a SceneMode, whose Awake
    // registers with the current instance.
    SaveManager& registry = *engine::GameObject::Create("SaveManager")->AddComponent<SaveManager>();
};

struct Mode {
    const char* key;
    std::function<JSONNode()> section;
};

// The previous text is what is stored before the save, and expected is compared character by
// character, so section order and spacing count as well as values.
struct RegistryCase {
    const char* name;
    const char* previous;
    std::vector<Mode> modes;
    const char* expected;
};

// Lets a failing case be printed by its name.
std::ostream& operator<<(std::ostream& out, const RegistryCase& c) {
    return out << c.name;
}

// The merge rules, one per case. A stored section keeps its place whether or not its mode is
// running, and a new one goes to the end: Boba day 3 followed by DailyProgress level 1, saved with
// a mode giving level 2, keeps Boba first and changes only the level. A null section leaves the
// stored one alone, or is written as null if there is none. A mode that throws also leaves the
// stored one alone, but adds no key when there is none. Text that is not a readable JSON object
// counts as empty.
const RegistryCase kCases[] = {
    {"EmptyTextAndNoModes", "", {}, "{}"},
    {"BlankTextIsEmpty", " \n\t", {}, "{}"},
    {"OnlyTheRegisteredSection",
     "",
     {{"wordsearch", Gives(R"({"board":{"foundWords":["cat"]}})")}},
     R"({"wordsearch":{"board":{"foundWords":["cat"]}}})"},
    {"UnregisteredSectionsStayInTheirPlace",
     R"({"VodirivAdiro_Boba":{"day":3},"DailyProgress":{"level":1}})",
     {{"DailyProgress", Gives(R"({"level":2})")}},
     R"({"VodirivAdiro_Boba":{"day":3},"DailyProgress":{"level":2}})"},
    {"NewSectionGoesAfterTheCarriedOnes",
     R"({"DailyProgress":{"level":1},"VodirivAdiro_Boba":{"day":3}})",
     {{"save_data_grid", Gives(R"({"version":2,"levels":[]})")}},
     R"({"DailyProgress":{"level":1},"VodirivAdiro_Boba":{"day":3},"save_data_grid":{"version":2,"levels":[]}})"},
    {"NothingToSaveAndNothingStoredIsNull",
     "",
     {{"save_data_grid", GivesNothing()}},
     R"({"save_data_grid":null})"},
    {"NothingToSaveKeepsTheStoredSection",
     R"({"save_data_grid":{"version":2,"levels":[{"id":7}]}})",
     {{"save_data_grid", GivesNothing()}},
     R"({"save_data_grid":{"version":2,"levels":[{"id":7}]}})"},
    {"ThrowingModeKeepsItsSectionAndTheOthersAreSaved",
     R"({"wordsearch":{"board":{"foundWords":["owl"]}},"DailyProgress":{"level":1}})",
     {{"wordsearch", Throws()}, {"DailyProgress", Gives(R"({"level":2})")}},
     R"({"wordsearch":{"board":{"foundWords":["owl"]}},"DailyProgress":{"level":2}})"},
    {"ThrowingModeWithNothingStoredAddsNothing",
     "",
     {{"wordsearch", Throws()}, {"DailyProgress", Gives(R"({"level":2})")}},
     R"({"DailyProgress":{"level":2}})"},
    {"UnreadableTextStartsOver",
     R"({"wordsearch":{"bo)",
     {{"DailyProgress", Gives("{}")}},
     R"({"DailyProgress":{}})"},
    {"NonObjectTextStartsOver", R"(["wordsearch"])", {}, "{}"},
};

class SaveManagerCases : public SaveManagerTest, public ::testing::WithParamInterface<RegistryCase> {};

TEST_P(SaveManagerCases, SaveAssemblesTheLevelSaveText) {
    const auto& c = GetParam();
    PlayerLevels::_PlayerLevelsData = c.previous;
    // The registry holds the address of each mode, so each lives in its own allocation: growing
    // the vector moves the pointers and not the modes.
    std::vector<std::unique_ptr<FakeMode>> modes;
    for (const auto& mode : c.modes) {
        modes.push_back(std::make_unique<FakeMode>(mode.key, mode.section));
        registry.Register(*modes.back());
    }
    EXPECT_EQ(registry.Save(), c.expected);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Sections, SaveManagerCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveManagerTest, FailingModeIsLoggedWithItsSection) {
    PlayerLevels::_PlayerLevelsData = R"({"wordsearch":{"board":{}}})";
    FakeMode broken("wordsearch", Throws());
    registry.Register(broken);
    registry.Save();
    // The line has to carry both the section's key and the exception's text, so a failed save can
    // be traced to its mode.
    EXPECT_TRUE(log.Contains("'wordsearch' failed: board is half built", engine::LogLevel::Error));
}

TEST_F(SaveManagerTest, RegistrationKeepsOrderAndDeregisterRemovesOneAtATime) {
    FakeMode words("wordsearch", Gives("{}"));
    FakeMode daily("DailyProgress", Gives("{}"));
    FakeMode stranger("VodirivAdiro_Boba", Gives("{}"));
    registry.Register(words);
    registry.Register(daily);
    registry.Register(words);

    // Removing a mode that was never registered changes nothing.
    registry.Deregister(stranger);
    EXPECT_EQ(registry.Saveables(), (std::vector<Vesko::ISaveable*>{&words, &daily, &words}));
    // The mode registered twice is asked twice, yet its key appears once, in the place of its
    // first registration.
    EXPECT_EQ(registry.Save(), R"({"wordsearch":{},"DailyProgress":{}})");
    EXPECT_EQ(words.asked, 2);

    // Takes out the first of the two entries: words, daily, words becomes daily, words.
    registry.Deregister(words);
    EXPECT_EQ(registry.Saveables(), (std::vector<Vesko::ISaveable*>{&daily, &words}));
}

TEST_F(SaveManagerTest, ModeGoneWithoutDeregisteringIsSkippedAndItsSectionKept) {
    PlayerLevels::_PlayerLevelsData = R"({"wordsearch":{"board":{"foundWords":["owl"]}}})";
    {
        // The inner block destroys the mode while it is still registered. Its section would be {},
        // so finding "owl" in the saved text shows that the mode was not asked and the stored
        // section was carried over.
        FakeMode forgetful("wordsearch", Gives("{}"));
        registry.Register(forgetful);
    }
    EXPECT_TRUE(registry.Saveables().empty());
    EXPECT_EQ(registry.Save(), R"({"wordsearch":{"board":{"foundWords":["owl"]}}})");
}

TEST_F(SaveManagerTest, SceneModeWritesWhileItsSceneObjectLives) {
    auto* game = engine::GameObject::Create("WordSearch")->AddComponent<SceneMode>();
    EXPECT_EQ(SaveManager::Instance().get(), &registry);
    // Stored by hand because the registry only returns the text. Without this, there would be no
    // section to carry over once the game object is gone.
    PlayerLevels::_PlayerLevelsData = registry.Save();
    EXPECT_EQ(PlayerLevels::_PlayerLevelsData, R"({"wordsearch":{"board":{"foundWords":["cat"]}}})");

    engine::Destroy(game->gameObject());
    Step();
    EXPECT_TRUE(registry.Saveables().empty());
    EXPECT_EQ(registry.Save(), PlayerLevels::_PlayerLevelsData)
        << "the unloaded game's section is carried over";
}

// A replaced text reaches the running modes before anything saves, so their stale state never
// goes over it; a mode that fails to reload does not stop the others.
TEST_F(SaveManagerTest, ReloadHandsEachRunningModeItsSectionOfTheReplacedText) {
    PlayerLevels::_PlayerLevelsData = R"({"wordsearch":{"board":{"foundWords":["cat"]}}})";
    auto* words = engine::GameObject::Create("WordSearch")->AddComponent<SceneMode>();
    FakeMode daily("DailyProgress", Gives(R"({"level":1})"));
    FakeMode tea("VodirivAdiro_Boba", Gives(R"({"day":1})"));
    registry.Register(daily);
    registry.Register(tea);
    // Only Reload differs from FakeMode; its Save still gives null.
    struct Failing : FakeMode {
        using FakeMode::FakeMode;
        void Reload(const JSONNode&) override { throw std::runtime_error("bad section"); }
    } broken("save_data_grid", GivesNothing());
    registry.Register(broken);

    // Leaves out two of the registered sections, VodirivAdiro_Boba and save_data_grid, and changes
    // the other two.
    PlayerLevels::_PlayerLevelsData =
        R"({"wordsearch":{"board":{"foundWords":["owl","elk"]}},"DailyProgress":{"level":9}})";
    registry.Reload();

    EXPECT_EQ(words->found, (std::vector<std::string>{"owl", "elk"}));
    // Comparing the whole list also shows that the section was handed over exactly once.
    EXPECT_EQ(daily.reloaded, std::vector<JSONNode>{JSONNode::parse(R"({"level":9})")});
    ASSERT_EQ(tea.reloaded.size(), 1u);
    EXPECT_TRUE(tea.reloaded[0].is_null()) << "a section the new text lacks reloads as null";
    EXPECT_TRUE(log.Contains("bad section", engine::LogLevel::Error));
    // Only a fragment is compared, because the fakes do not take up what they reload: daily still
    // writes level 1 over the stored 9.
    EXPECT_NE(registry.Save().find(R"("foundWords":["owl","elk"])"), std::string::npos)
        << "the next save writes the reloaded state";
}

TEST_F(SaveManagerTest, LoadSaveOfEmptyOrBrokenTextIsNull) {
    // Empty and broken text both give null instead of throwing, so a caller can treat them alike.
    EXPECT_TRUE(SaveManager::LoadSave("").is_null());
    EXPECT_TRUE(SaveManager::LoadSave(R"({"a":)").is_null());
    EXPECT_TRUE(log.Contains("level-save text is unreadable", engine::LogLevel::Error));
}

// The whole road of the "PlayerLevel" record: assembled from several modes, stored on the device,
// read back at the next start and handed to each mode.
TEST_F(SaveManagerTest, SectionsReadBackAfterARoundTripThroughTheDevice) {
    // Redirects the save functions to a temporary folder and in-memory preferences until the test
    // ends.
    testing_support::SaveDevice device;

    // No mode is registered for this section, so it can reach the device only by being carried
    // over from the stored text.
    PlayerLevels::_PlayerLevelsData = R"({"VodirivAdiro_Boba":{"day":4,"upgrades":[1,0,2]}})";
    FakeMode grid(WordGameSaveKeys::WordConnect,
                  Gives(R"({"version":2,"levels":[{"id":12,"data":{"found_words":["tea","eat"]}}],)"
                        R"("last_completed_level_number":11})"));
    FakeMode words(WordGameSaveKeys::WordSearch, Gives(R"({"board":{"foundWords":["ate"]}})"));
    FakeMode daily(WordGameSaveKeys::DailyPhrase, Gives(R"({"level":3,"guessed":"E T"})"));
    for (auto* mode : {&grid, &words, &daily}) registry.Register(*mode);

    PlayerLevels::_PlayerLevelsData = registry.Save();
    ASSERT_TRUE(Nilo::LocalSaveFunctions::Save({{"PlayerLevel", PlayerLevels::_PlayerLevelsData}}));

    // With the static text emptied, what follows can only come from the device.
    PlayerLevels::_PlayerLevelsData.clear();  // the next run
    const auto loaded = Nilo::LocalSaveFunctions::Load({"PlayerLevel"}).at("PlayerLevel");
    ASSERT_EQ(loaded.state, Nilo::RecordState::Found);
    PlayerLevels::_PlayerLevelsData = loaded.text;

    const auto tree = SaveManager::LoadSave(PlayerLevels::_PlayerLevelsData);
    // The sections are looked up by literal key although the modes were registered through the
    // WordGameSaveKeys constants, so changing a constant, and with it the stored format, fails
    // here.
    EXPECT_EQ(tree["VodirivAdiro_Boba"]["upgrades"], JSONNode::parse("[1,0,2]"));
    EXPECT_EQ(tree["save_data_grid"]["levels"][0]["data"]["found_words"],
              JSONNode::parse(R"(["tea","eat"])"));
    EXPECT_EQ(tree["save_data_grid"]["last_completed_level_number"], 11);
    EXPECT_EQ(tree["wordsearch"]["board"]["foundWords"][0], "ate");
    EXPECT_EQ(tree["DailyProgress"]["guessed"], "E T");
}

}  // namespace
