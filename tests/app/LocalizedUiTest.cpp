// The text components and the loading overlay. The language is chosen by key here: this file
// holds the UI's text element, whose name the language enum's helpers also use.
#include <fstream>
#include <string>
#include <vector>

#include "app/FreeAdText.h"
#include "app/LanguagesAdded.h"
#include "app/LoadingUIManager.h"
#include "app/LocalizationExtensions.h"
#include "app/LocalizationManager.h"
#include "app/LocalizedText.h"
#include "app/LocalizedTextParameter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using Nilo::LocalizationManager;

// The base for these tests: two small language tables on disk and a manager that already speaks
// English when a test body starts. The French table has no "generic_loading" row.
class LocalizedUiTest : public testing_support::EngineTest {
protected:
    LocalizedUiTest() {
        // Each stream is a temporary that closes at the end of its statement, so both files are
        // complete before LoadDataList reads the directory.
        std::ofstream(dataDir / "en.csv")
            << "greeting,Hello\nday,Day {0}\ngeneric_free,Free\ngeneric_loading,Loading\n";
        std::ofstream(dataDir / "fr.csv") << "greeting,Bonjour\nday,Jour {0}\ngeneric_free,Gratuit\n";
        manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        manager->SetLocalizationDataList(LocalizationManager::LoadDataList(dataDir.path()));
        manager->SelectLanguage("en");
    }

    // Puts a Text and then a T on one new object. The Text has to come first, because a component
    // such as FreeAdText writes to it as soon as it is added. The out parameter lets T be deduced
    // from the caller's pointer.
    template <class T>
    engine::Text* TextWith(const char* name, T*& component) {
        auto* rect = engine::RectTransform::Create(name, nullptr);
        auto* text = rect->gameObject()->AddComponent<engine::Text>();
        component = rect->gameObject()->AddComponent<T>();
        return text;
    }

    engine::Ref<LocalizationManager> manager;
};

TEST_F(LocalizedUiTest, ALocalizedTextFollowsTheLanguageAndCatchesUpWhenEnabledAgain) {
    Nilo::LocalizedText* localized = nullptr;
    engine::Text* text = TextWith("Label", localized);
    // The key arrives after the component was first enabled, so the object is switched off and on
    // to make it look the key up.
    localized->key = "greeting";
    text->gameObject()->SetActive(false);
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Hello");

    // No frame is stepped here: an enabled label changes within SelectLanguage itself.
    manager->SelectLanguage("fr");
    EXPECT_EQ(text->text(), "Bonjour");

    // While hidden, the label misses the change to English and keeps "Bonjour". Enabling it brings
    // it up to date.
    text->gameObject()->SetActive(false);
    manager->SelectLanguage("en");
    EXPECT_EQ(text->text(), "Bonjour");
    text->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "Hello");
}

TEST_F(LocalizedUiTest, AParameterTextStartsOnceAndFollowsTheLanguageEvenWhileHidden) {
    Nilo::LocalizedTextParameter* localized = nullptr;
    engine::Text* text = TextWith("Day", localized);
    // Key and parameter must be set before the first Step, which fills "Day {0}" with "4" and
    // gives "Day 4".
    localized->key = "day";
    localized->param = {"4"};
    Step();
    EXPECT_EQ(text->text(), "Day 4");

    // Unlike LocalizedText, this component still rewrites its text while its object is inactive.
    text->gameObject()->SetActive(false);
    manager->SelectLanguage("fr");
    EXPECT_EQ(text->text(), "Jour 4");
}

TEST_F(LocalizedUiTest, TheFreeAdLabelIsSetOnceWhenCreated) {
    Nilo::FreeAdText* label = nullptr;
    engine::Text* text = TextWith("Free", label);
    EXPECT_EQ(text->text(), "<sprite=3> Free");
    // The French table does hold "Gratuit" for this label, so the unchanged text shows that it
    // ignores later language changes.
    manager->SelectLanguage("fr");
    EXPECT_EQ(text->text(), "<sprite=3> Free");
}

TEST_F(LocalizedUiTest, HelpersWriteTheTextAndAnEmptyTextForAnUnknownKey) {
    auto* text = engine::RectTransform::Create("Plain", nullptr)->gameObject()->AddComponent<engine::Text>();
    // The addition goes behind the looked-up text as it is: "Hello" and " 2000" give "Hello 2000".
    Nilo::LocalizationExtensions::SetLocalizedTextAddition(*text, "greeting", " 2000");
    EXPECT_EQ(text->text(), "Hello 2000");
    Nilo::LocalizationExtensions::SetLocalizedText(*text, "day", std::vector<std::string>{"9"});
    EXPECT_EQ(text->text(), "Day 9");
    // The text still reads "Day 9" at this point, so the empty result shows that an unknown key
    // overwrites the old text.
    Nilo::LocalizationExtensions::SetLocalizedText(*text, "nowhere");
    EXPECT_EQ(text->text(), "");
}

TEST_F(LocalizedUiTest, WithoutAManagerTheHelpersLeaveTheTextAlone) {
    // The immediate form removes the manager before the helper runs, with no frame needed in
    // between.
    engine::DestroyImmediate(manager->gameObject());
    auto* text = engine::RectTransform::Create("Plain", nullptr)->gameObject()->AddComponent<engine::Text>();
    text->SetText("as authored");
    Nilo::LocalizationExtensions::SetLocalizedText(*text, "greeting");
    EXPECT_EQ(text->text(), "as authored");
}

TEST_F(LocalizedUiTest, TheLoadingOverlayStartsHiddenShowsItsKeyAndOutlivesSceneLoads) {
    // The scene needs no content; it is registered only so that the load below has somewhere to
    // go.
    engine::SceneManager::Register("Title", [](engine::Scene) {});
    auto* overlay = Nilo::LoadingUIManager::Create();
    EXPECT_EQ(Nilo::LoadingUIManager::Instance().get(), overlay);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());

    Nilo::LoadingUIManager::Instance()->Open("generic_loading");
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_EQ(overlay->_Description->text(), "Loading");

    engine::SceneManager::LoadScene("Title");
    // The load is given a frame to take place, and the overlay must still exist after it. The
    // check that follows is an ASSERT because Instance() is dereferenced next.
    Step();
    ASSERT_TRUE(Nilo::LoadingUIManager::Exists());
    Nilo::LoadingUIManager::Instance()->Close();
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(LocalizedUiTest, TheLanguagesNoticeLeadsToTheSettings) {
    // Opening the file again truncates it, so English now has just these two keys. The list must
    // be loaded and the language selected again to replace the tables from the constructor.
    std::ofstream(dataDir / "en.csv")
        << "languages_added_title,New languages!\nlanguages_added_button,Settings\n";
    manager->SetLocalizationDataList(LocalizationManager::LoadDataList(dataDir.path()));
    manager->SelectLanguage("en");
    auto* canvas = engine::RectTransform::Create("Canvas", nullptr);
    canvas->gameObject()->AddComponent<engine::Canvas>();
    auto* settings = engine::GameObject::Create("Settings");
    settings->SetActive(false);
    auto* notice = Nilo::LanguagesAdded::Create(canvas->gameObject());
    // The notice only holds a reference to the panel, so it must be set before the button is
    // tapped. The tap swaps the two: the panel opens and the notice hides.
    notice->_SettingsPanel = settings;
    Step();

    testing_support::UiDriver ui(host());
    EXPECT_EQ(testing_support::UiDriver::ReadText("Canvas/LanguagesAdded/Title"), "New languages!");
    ASSERT_TRUE(ui.Tap("Canvas/LanguagesAdded/SettingsButton"));
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_FALSE(notice->gameObject()->activeSelf());
}

}  // namespace
