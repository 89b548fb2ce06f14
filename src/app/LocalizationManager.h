#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/SingletonComponent.h"
#include "platform/engine/Event.h"

namespace Nilo {

// Declared here, defined in app/Language.h: the UI's text element and the system's text helpers
// share the name engine::Text, so the UI-side users of this header must not pull in the enum
// name tables (which include the helpers).
enum class Language : std::int32_t;

// One language's text table as authored: the language and its CSV text (missing when the
// language has none).
struct LocalizationData {
    Language language{};  // undefined
    std::optional<std::string> csvFile;
};

// Holds the key-to-text table of the current language. The language is the player's choice, or
// while none is saved the device's language when it has a table, else English. A key the table
// lacks is reported and answered from English.
class LocalizationManager : public SingletonComponent<LocalizationManager> {
public:
    using Table = std::unordered_map<std::string, std::string>;

    LocalizationManager();

    // Raised after a language table has been loaded.
    engine::Event<> OnLanguageChanged;

    // The manager of the whole run, kept across scene loads, with the tables of the game's
    // assets ("localization/<language>.csv").
    static LocalizationManager* CreatePersistent();

    // The languages whose table <language name>.csv exists in the folder, in the order of the
    // Language members.
    static std::vector<LocalizationData> LoadDataList(const std::filesystem::path& folder);

    // The profile's language; undefined lets the device choose.
    // The languages on offer, in the order of the language list screen.
    void SetLocalizationDataList(std::vector<LocalizationData> list);
    const std::vector<LocalizationData>& localizationDataList() const { return dataList_; }

    void SetLanguage(Language gameLanguage);
    void SetDefaultLanguage();
    void ChangeLanguage(Language language);
    // Replaces the table with the language's, when that language has one. On failure the
    // previous table and language stay.
    void LoadLocalizedText(Language language);

    // The key's text, else the English text (reported as missing), else nothing.
    std::optional<std::string> GetLocalizedValue(std::string_view key);
    // The same, with "{0}", "{1}", ... filled in from the arguments.
    std::optional<std::string> GetLocalizedValue(std::string_view key, std::span<const std::string> args);

    Language GetCurrentLanguage() const { return currentLanguage; }
    // The current language's member name ("fr", "pt_BR").
    std::string GetCurrentLanguageKey() const;
    // The language list's road: the key names a language (case-sensitive); once its table has
    // loaded it becomes the profile's language, saved with the next profile save. False, and
    // nothing chosen, for a key that names no language or a table that does not load.
    bool SelectLanguage(std::string_view key);
    // The member names of the listed languages, in list order.
    std::vector<std::string> GetLanguageKeys() const;
    const Table& table() const { return localizedText; }

    // The language a device culture name ("fr-FR", "zh-Hant-TW", "pt") stands for, if any.
    static std::optional<Language> LanguageOfCulture(std::string_view cultureName);

    // Reads a CSV text: each entry goes to `entry` in line order. Lines with fewer than two
    // fields are skipped with a warning.
    static void ParseCsv(std::string_view csv,
                         const std::function<void(std::string key, std::string text)>& entry);

    // Composite formatting: "{n}" becomes the n-th argument, "{{" and "}}" single braces. Texts
    // come from translators, so a stray brace, a placeholder that is not a number or one without
    // an argument is left as it stands, and each is described in `problems` when given.
    static std::string Format(std::string_view text, std::span<const std::string> args,
                              std::vector<std::string>* problems = nullptr);

protected:
    void Awake() override;

private:
    const LocalizationData* DataFor(Language language, bool logMissing) const;
    std::optional<std::string> EnglishFallback(std::string_view key);

    std::vector<LocalizationData> dataList_;
    Table localizedText;
    Language currentLanguage;
    // The English table for missing keys, read once; the first line of a key wins.
    std::optional<Table> englishFallback_;
    engine::Subscription playerDataLoaded_;
};

}  // namespace Nilo
