/*
 * Drives the language list as a player would, by tapping its rows, and checks the rows, the check
 * mark, the current language and the profile. The fixture writes two small tables to the test's
 * data folder, loads them into a localization manager and adds a third language without a table. A
 * tap goes from the row through the screen to the manager, and the profile and check mark are
 * expected to change only when the manager accepts the language.
 */
#include <fstream>
#include <memory>

#include "app/App.h"
#include "app/Language.h"
#include "app/LanguageScrollPopulator.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using Nilo::Language;
using Nilo::LocalizationManager;
using testing_support::UiDriver;

class LanguageListTest : public testing_support::EngineTest {
protected:
    LanguageListTest() {
        // The stream is a temporary that closes at the end of the statement, so the file is fully
        // written before LoadDataList reads the folder.
        std::ofstream(dataDir / "en.csv")
            << "language_en,English\nlanguage_fr,French\nlanguage_list_title,Language\n";
        std::ofstream(dataDir / "fr.csv")
            << "language_en,Anglais\nlanguage_fr,Français\nlanguage_list_title,Langue\n";
        manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        auto list = LocalizationManager::LoadDataList(dataDir.path());
        // German is listed but has no text, which gives it a row that can be tapped and a load
        // that fails.
        list.push_back({Language::de, std::nullopt});
        manager->SetLocalizationDataList(std::move(list));
        // A current language is set before the screen is created, so its first build has texts to
        // show and a row to mark.
        manager->ChangeLanguage(Language::en);
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();

        auto* canvas = engine::RectTransform::Create("Canvas", nullptr);
        canvas->gameObject()->AddComponent<engine::Canvas>();
        screen = LanguageScrollPopulator::Create(canvas->gameObject());
        Step();
    }

    // Row objects are named after the language's enum name, and the tests find them by their full
    // path from the canvas.
    static constexpr const char* kEnglishRow = "Canvas/LanguageList/Window/Viewport/Content/Language_en";
    static constexpr const char* kFrenchRow = "Canvas/LanguageList/Window/Viewport/Content/Language_fr";
    static constexpr const char* kGermanRow = "Canvas/LanguageList/Window/Viewport/Content/Language_de";

    using LanguageScrollPopulator = Nilo::LanguageScrollPopulator;
    engine::Ref<LocalizationManager> manager;
    engine::Ref<LanguageScrollPopulator> screen;
    UiDriver ui{host()};
};

TEST_F(LanguageListTest, EachListedLanguageHasARowAndTheCurrentOneTheCheckMark) {
    // The row without a table counts too: two files plus the added German entry make 3.
    EXPECT_EQ(screen->languageItems.size(), 3u);
    EXPECT_EQ(UiDriver::ReadText(std::string(kEnglishRow) + "/Label"), "English");
    EXPECT_EQ(UiDriver::ReadText(std::string(kFrenchRow) + "/Label"), "French");
    EXPECT_EQ(screen->selectedLanguageItem.get(), UiDriver::Find(kEnglishRow));
    EXPECT_NE(UiDriver::Find(std::string(kEnglishRow) + "/Check"), nullptr);
}

TEST_F(LanguageListTest, ChoosingALanguageMovesTheCheckRenamesEveryRowAndSetsTheProfile) {
    // A missed tap ends the test here, since the checks below would otherwise only report its
    // consequences.
    ASSERT_TRUE(ui.Tap(kFrenchRow));

    EXPECT_EQ(manager->GetCurrentLanguage(), Language::fr);
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_GameLanguage, Language::fr);
    EXPECT_EQ(screen->selectedLanguageItem.get(), UiDriver::Find(kFrenchRow));
    EXPECT_NE(UiDriver::Find(std::string(kFrenchRow) + "/Check"), nullptr);
    // The old mark has to be gone as well as the new one present, or two rows would look chosen.
    EXPECT_EQ(UiDriver::Find(std::string(kEnglishRow) + "/Check"), nullptr);
    // The names come from the table of the new language, so the English row is renamed along with
    // the title although it was not tapped.
    EXPECT_EQ(UiDriver::ReadText(std::string(kEnglishRow) + "/Label"), "Anglais");
    EXPECT_EQ(UiDriver::ReadText("Canvas/LanguageList/Window/Title/Label"), "Langue");
}

TEST_F(LanguageListTest, ALanguageWithoutATableIsNotTakenAsTheChoice) {
    ASSERT_TRUE(ui.Tap(kGermanRow));

    EXPECT_TRUE(log.Contains("CSV file is missing for language: de", engine::LogLevel::Error));
    EXPECT_EQ(manager->GetCurrentLanguage(), Language::en);
    // The profile started without a language and must still have none: the failed choice may not
    // be stored, or it would be asked for again at the next load.
    EXPECT_EQ(Nilo::App::m_PlayerProfile->_GameLanguage, Language::undefined);
    EXPECT_EQ(screen->selectedLanguageItem.get(), UiDriver::Find(kEnglishRow));
}

TEST_F(LanguageListTest, AKeyThatNamesNoLanguageChangesNothing) {
    // Calls the handler directly with a real row but a key that is no enum name, so the rejection
    // can only come from the key.
    screen->OnLanguageSelected(screen->languageItems[1], "french");
    EXPECT_TRUE(log.Contains("Invalid language key: french", engine::LogLevel::Error));
    EXPECT_EQ(manager->GetCurrentLanguage(), Language::en);
}

}  // namespace
