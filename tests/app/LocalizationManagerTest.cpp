/*
 * Checks how translations are parsed, chosen, looked up and formatted, and that the English table
 * covers the keys used in the source. Parsing, formatting and culture matching are static
 * functions and are tested alone with tables of cases. The fixture adds a manager with four short
 * languages and fake services; LoadProfile then raises the event that makes the manager pick and
 * load one. The last test reads the real assets and sources from disk, so it depends on where it
 * is run.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/services/FakeAppServices.h"
#include "platform/services/FakeDeviceInfo.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/EnumNames.h"
#include "player/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;
using engine::services::ServiceDoors;
using Nilo::Language;
using Nilo::LocalizationManager;

std::map<std::string, std::string> Parse(const std::string& csv) {
    std::map<std::string, std::string> entries;
    // Assigning through operator[] lets a later line with the same key replace the earlier one, so
    // duplicates do not show up in the result.
    LocalizationManager::ParseCsv(csv, [&](std::string key, std::string text) { entries[key] = text; });
    return entries;
}

std::filesystem::path AssetsFolder() {
    // Without the variable the path is relative, and the test must then run from the folder that
    // holds "assets".
    const char* assets = std::getenv("TAMBREL_ASSETS");
    return assets ? std::filesystem::path(assets) : std::filesystem::path("assets");
}

class LocalizationTest : public testing_support::EngineTest {
protected:
    LocalizationTest() {
        // The fake services are in place before the manager is created, so the manager meets no
        // others.
        ServiceDoors::Set(device);
        ServiceDoors::Set(appServices);
        manager = engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        // The differences between the languages are what the tests use: one key exists only in
        // English, "twice" is repeated with different texts, Japanese is listed without a table,
        // and German is not listed at all.
        manager->SetLocalizationDataList({
            {Language::en,
             "greeting,Hello\ncount,\"{0} of {1}\"\nonly_english,Only in English\ntwice,first\ntwice,second"},
            {Language::fr, "greeting,Bonjour\ncount,{0} sur {1}\ntwice,premier\ntwice,second"},
            {Language::pt_BR, "greeting,Olá"},
            {Language::ja, std::nullopt},
        });
    }

    // Loading as the start-up does it: the profile exists, then the loaded event.
    void LoadProfile(Language language) {
        // Each call makes a new profile, so a language chosen in an earlier load does not carry
        // over.
        Nilo::App::m_PlayerProfile = std::make_shared<Nilo::PlayerProfile>();
        Nilo::App::m_PlayerProfile->_GameLanguage = language;
        // Raising the event is what starts the choice of language; setting the profile alone loads
        // nothing. The profile must be in place first, because its language is read in response.
        Nilo::App::OnPlayerDataLoaded.Raise();
    }

    std::shared_ptr<engine::services::FakeDeviceInfo> device =
        std::make_shared<engine::services::FakeDeviceInfo>();
    std::shared_ptr<engine::services::FakeAppServices> appServices =
        std::make_shared<engine::services::FakeAppServices>();
    engine::Ref<LocalizationManager> manager;
};

TEST(LocalizationCsv, EachLineIsAKeyAndATextSplitAtCommasOutsideQuotes) {
    struct Case {
        const char* line;
        const char* key;  // nullptr: the line is skipped as invalid
        const char* text;
    };
    // In the file's own characters, two backslashes and an n become a line break, while one
    // backslash and an n stay as they are. Doubled quotes inside quotes vanish instead of leaving
    // one. An empty text is accepted when another field follows it, as in "blank,,more", but
    // rejected when it is the last field. "Key,Text" is read like other lines and not skipped as a
    // header.
    const Case cases[] = {
        {"greeting,\"Hello, you\"", "greeting", "Hello, you"},
        {"lines,One\\\\nTwo", "lines", "One\nTwo"},
        {"literal,One\\nTwo", "literal", "One\\nTwo"},
        {"  spaced key  ,  spaced text  ", "spaced key", "spaced text"},
        {"blank,,more", "blank", ""},
        {"third,kept,ignored", "third", "kept"},
        {"quoted,\"He said \"\"hi\"\"\"", "quoted", "He said hi"},
        {"Key,Text", "Key", "Text"},
        {"empty,", nullptr, nullptr},
        {"only_quotes,\"\"", nullptr, nullptr},
        {"no_comma", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // A new capture for each case keeps the warnings of one line from being counted against
        // the next.
        engine::LogCapture log;
        auto entries = Parse(c.line);
        if (c.key) {
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries.begin()->first, c.key);
            EXPECT_EQ(entries.begin()->second, c.text);
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        } else {
            EXPECT_TRUE(entries.empty());
            // The number in the message starts at 0, and the line is quoted as it was written.
            EXPECT_TRUE(log.Contains(std::string("Skipping invalid line 0: ") + c.line, LogLevel::Warning));
        }
    }
}

TEST(LocalizationCsv, AnyRunOfLineEndsEndsALineAndInvalidLinesCountAmongTheNonEmptyOnes) {
    engine::LogCapture log;
    // The non-empty lines are "a,1", "broken", "b,2" and "c,3", so the bad one is number 1
    // although an empty line stands before it. A lone carriage return ends a line just as a line
    // feed does.
    auto entries = Parse("a,1\r\n\r\nbroken\rb,2\n\n\nc,3");
    EXPECT_EQ(entries, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
    EXPECT_TRUE(log.Contains("Skipping invalid line 1: broken", LogLevel::Warning));
}

TEST(LocalizationFormat, PlaceholdersTakeTheirArgumentsAndBadOnesStayAsWritten) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
        bool reported;
    };
    // A doubled brace stands for one literal brace, so "{{0}}" yields "{0}" and takes no argument.
    // A placeholder that cannot be filled is left in the text and reported, while the good ones
    // beside it are still replaced: "{0} of {1}" with one argument gives "3 of {1}".
    const Case cases[] = {
        {"{0} of {1}", {"3", "5"}, "3 of 5", false},
        {"{1} before {0}", {"a", "b"}, "b before a", false},
        {"{{0}} is literal", {"x"}, "{0} is literal", false},
        {"{0} of {1}", {"3"}, "3 of {1}", true},
        {"stray { brace", {"x"}, "stray { brace", true},
        {"stray } brace", {"x"}, "stray } brace", true},
        {"{name} here", {"x"}, "{name} here", true},
        {"{}", {"x"}, "{}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> problems;
        EXPECT_EQ(LocalizationManager::Format(c.text, c.args, &problems), c.expected);
        EXPECT_EQ(!problems.empty(), c.reported);
    }
}

TEST_F(LocalizationTest, TheLanguageIsTheProfilesOrTheDevicesWhenItHasATableElseEnglish) {
    struct Case {
        Language profile;
        const char* culture;
        Language expected;
        const char* greeting;
    };
    // A language in the profile wins over the device. Otherwise the device's culture is matched
    // without regard to case or region, so "pt-PT" finds the Brazilian table. German has no entry
    // and Japanese has an entry without text, and both fall back to English.
    const Case cases[] = {
        {Language::fr, "pt-BR", Language::fr, "Bonjour"},
        {Language::undefined, "fr-FR", Language::fr, "Bonjour"},
        {Language::undefined, "FR", Language::fr, "Bonjour"},
        {Language::undefined, "pt-BR", Language::pt_BR, "Olá"},
        {Language::undefined, "pt-PT", Language::pt_BR, "Olá"},
        {Language::undefined, "de", Language::en, "Hello"},
        {Language::undefined, "ja-JP", Language::en, "Hello"},
        {Language::undefined, "en-US", Language::en, "Hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.culture);
        // The culture has to be set before the load, because that is when the device is asked.
        device->culture = c.culture;
        LoadProfile(c.profile);
        EXPECT_EQ(manager->GetCurrentLanguage(), c.expected);
        EXPECT_EQ(manager->GetLocalizedValue("greeting"), c.greeting);
    }
}

TEST(LocalizationCulture, CultureNamesMapToTheTablesLanguages) {
    // The region or script decides only for Chinese, where Hans, CN and SG mean simplified and
    // Hant, TW, HK and MO traditional. "in" is the old code for Indonesian, and an underscore
    // separates as well as a hyphen. "3" and "undefined" must be refused although a plain
    // conversion to the enum could accept them. The answer does not depend on which tables are
    // loaded.
    const std::pair<const char*, std::optional<Language>> cases[] = {
        {"fr-FR", Language::fr},
        {"zh-CN", Language::zh_CN},
        {"zh-Hans", Language::zh_CN},
        {"zh-SG", Language::zh_CN},
        {"zh-Hans-CN", Language::zh_CN},
        {"zh-TW", Language::zh_TW},
        {"zh-Hant", Language::zh_TW},
        {"zh-HK", Language::zh_TW},
        {"zh-MO", Language::zh_TW},
        {"zh-Hant-TW", Language::zh_TW},
        {"pt-PT", Language::pt_BR},
        {"in-ID", Language::id},
        {"fil-PH", Language::tl},
        {"nl_BE", Language::nl},
        {"xx-YY", std::nullopt},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"undefined", std::nullopt},
    };
    for (const auto& [culture, expected] : cases) {
        SCOPED_TRACE(culture);
        EXPECT_EQ(LocalizationManager::LanguageOfCulture(culture), expected);
    }
}

TEST_F(LocalizationTest, AFailedLoadKeepsThePreviousTableAndLanguage) {
    LoadProfile(Language::fr);
    int changes = 0;
    // Subscribed after the first load, so that the successful change to French is not counted and
    // 0 means that neither failed attempt raised the event.
    auto changed = manager->OnLanguageChanged.Subscribe([&] { ++changes; });

    // The two failures differ: Japanese is in the list but has no text, while German is not in the
    // list, and each has its own message.
    manager->ChangeLanguage(Language::ja);
    EXPECT_TRUE(log.Contains("CSV file is missing for language: ja", LogLevel::Error));
    manager->ChangeLanguage(Language::de);
    EXPECT_TRUE(log.Contains("Localization data not found for language: de", LogLevel::Error));

    EXPECT_EQ(manager->GetCurrentLanguage(), Language::fr);
    EXPECT_EQ(manager->GetLocalizedValue("greeting"), "Bonjour");
    EXPECT_EQ(changes, 0);
}

TEST_F(LocalizationTest, AMissingKeyIsReportedAndAnsweredInEnglish) {
    LoadProfile(Language::fr);

    EXPECT_EQ(manager->GetLocalizedValue("only_english"), "Only in English");
    const std::string report = "Missing localization key: only_english for language: fr";
    EXPECT_TRUE(log.Contains(report, LogLevel::Warning));
    // The whole crash log is compared, so the missing key must be sent there exactly once and
    // nothing else with it.
    EXPECT_EQ(appServices->crashLog, std::vector<std::string>{report});

    // When English lacks the key too, the caller gets no value instead of an empty text or the key
    // itself, and must be ready for that.
    EXPECT_EQ(manager->GetLocalizedValue("nowhere"), std::nullopt);
    EXPECT_TRUE(log.Contains("Key 'nowhere' not found in language: en", LogLevel::Warning));
}

TEST_F(LocalizationTest, BeforeTheProfileLoadsEveryLookupGoesToEnglish) {
    // Handing over the list does not load a table; that waits for the profile.
    EXPECT_TRUE(manager->table().empty());
    EXPECT_EQ(manager->GetLocalizedValue("greeting"), "Hello");
    EXPECT_EQ(manager->GetLocalizedValue("count", std::vector<std::string>{"1", "2"}), "1 of 2");
    // English is already the current language although its table is still empty, so even a key
    // that English has is reported as missing before the fallback answers.
    EXPECT_TRUE(log.Contains("Missing localization key: greeting for language: en"));
}

TEST_F(LocalizationTest, ATableKeepsTheLaterOfTwoLinesAndTheEnglishFallbackTheEarlier) {
    LoadProfile(Language::fr);
    // Loading a table lets a later line overwrite an earlier one, and the second French line for
    // this key reads "second".
    EXPECT_EQ(manager->GetLocalizedValue("twice"), "second");
    manager->ChangeLanguage(Language::pt_BR);
    // Brazilian Portuguese has no such key, so the English fallback answers, and it takes the
    // first matching line. The repeated call makes sure that a second lookup gives the same answer
    // as the first.
    EXPECT_EQ(manager->GetLocalizedValue("twice"), "first");
    EXPECT_EQ(manager->GetLocalizedValue("twice"), "first");
}

TEST_F(LocalizationTest, FormattedLookupsFillTheArgumentsAndReportBadPlaceholders) {
    LoadProfile(Language::fr);
    EXPECT_EQ(manager->GetLocalizedValue("count", std::vector<std::string>{"3", "5"}), "3 sur 5");
    // A missing argument does not cost the caller the text: the rest is filled in, the open
    // placeholder stays visible, and the log names the key.
    EXPECT_EQ(manager->GetLocalizedValue("count", std::vector<std::string>{"3"}), "3 sur {1}");
    EXPECT_TRUE(log.Contains("Text of key count: placeholder {1} has no argument", LogLevel::Warning));
    // A key found nowhere stays without a value in the formatted lookup as well.
    EXPECT_EQ(manager->GetLocalizedValue("nowhere", std::vector<std::string>{"3"}), std::nullopt);
}

TEST_F(LocalizationTest, EveryLoadRaisesTheChangeEventAndTheKeysFollowTheList) {
    int changes = 0;
    auto changed = manager->OnLanguageChanged.Subscribe([&] { ++changes; });
    LoadProfile(Language::fr);
    // Loading the language that is already current raises the event again, so listeners must cope
    // with a change that changes nothing.
    LoadProfile(Language::fr);
    EXPECT_EQ(changes, 2);
    // The keys come in list order and include Japanese, which has no table; a key being listed
    // does not mean that its language can be loaded.
    EXPECT_EQ(manager->GetLanguageKeys(), (std::vector<std::string>{"en", "fr", "pt_BR", "ja"}));
}

// The English table is the fallback of every language: it must hold every key the code asks for.
TEST(EnglishTable, HoldsEveryKeyTheCodeUses) {
    const auto folder = AssetsFolder() / "localization";
    auto list = LocalizationManager::LoadDataList(folder);
    // Both checks must stop the test, because front() on an empty list is undefined and the keys
    // below are taken from the first entry as the English ones.
    ASSERT_FALSE(list.empty());
    ASSERT_EQ(list.front().language, Language::en);

    engine::LogCapture log;
    std::set<std::string> keys;
    LocalizationManager::ParseCsv(*list.front().csvFile,
                                  [&](std::string key, std::string) { keys.insert(key); });
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // Every language's own name, for the language list.
    for (const auto& member : engine::EnumNames<Language>::Members()) {
        // This enum value marks the absence of a choice and so needs no name of its own.
        if (member.value != Language::undefined) {
            EXPECT_TRUE(keys.contains("language_" + std::string(member.name))) << member.name;
        }
    }

    // Keys written out whole in code, in the calls that take them (a prefix such as "language_"
    // joined to a name is covered above).
    const std::regex use(
        R"re((?:GetLocalized(?:Value|Text)\s*\(|(?:SetLocalizedText(?:Addition)?|Localize)\s*\([^,;]*,|LoadingUIManager::Instance\(\)->Open\(|(?:->|\.)key\s*=)\s*"([a-z0-9_]+)"\s*[,);])re");
    // Separate from the pattern above because one call carries three keys in a row, each caught in
    // its own group.
    const std::regex genericPopup(
        R"re(OpenGenericPopup\s*\(\s*"([a-z0-9_]+)"\s*,\s*"([a-z0-9_]+)"\s*,\s*"([a-z0-9_]+)")re");
    int found = 0;
    // The sources are expected in "src" beside the assets folder. For the plain relative "assets"
    // the parent path is empty, which makes this "src" in the working directory.
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(AssetsFolder().parent_path() / "src")) {
        if (!file.is_regular_file()) continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        // The file is searched as one text, so a call broken over several lines is still matched.
        // The string also has to outlive the iterators below, which point into it.
        const std::string source = text.str();
        // Group 1 is the key without its quotes. The literal must be followed by a comma, a
        // closing bracket or a semicolon, so a prefix joined to something with a plus sign is
        // passed over. A default-made iterator marks the end.
        for (std::sregex_iterator it(source.begin(), source.end(), use), end; it != end; ++it) {
            ++found;
            EXPECT_TRUE(keys.contains((*it)[1].str())) << (*it)[1].str() << " used in " << file.path();
        }
        // The generic popup takes its title, description and button as keys.
        for (std::sregex_iterator it(source.begin(), source.end(), genericPopup), end; it != end; ++it)
            for (int key = 1; key <= 3; ++key)
                EXPECT_TRUE(keys.contains((*it)[key].str()))
                    << (*it)[key].str() << " used in " << file.path();
    }
    // Without this the test would pass when the patterns match nothing, for example after the
    // calls are renamed. Only uses found by the first pattern are counted.
    EXPECT_GT(found, 0);
}

}  // namespace
