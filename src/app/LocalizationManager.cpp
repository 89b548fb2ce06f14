/*
 * Turns per-language CSV files into one key-to-text table and answers lookups from it.
 * CreatePersistent reads the files into a list; once the player data is loaded, the profile's
 * language, or failing that the device's, picks the entry that LoadLocalizedText parses into the
 * table. Lookups that miss are logged and go to a separate English table, parsed on first need.
 * Every language change ends in LoadLocalizedText, which raises OnLanguageChanged so that texts on
 * screen can refresh. The data list must be set before a language is chosen, since a language
 * without an entry cannot be loaded.
 */
#include "app/LocalizationManager.h"

#include <cctype>
#include <charconv>
#include <utility>

#include "app/App.h"
#include "app/Language.h"
#include "platform/engine/GameObject.h"
#include "platform/services/AppServices.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/ServiceDoors.h"
#include "platform/system/Assets.h"
#include "platform/system/EnumNames.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/PlayerProfile.h"

namespace Nilo {

using engine::Log;
using engine::Strings;
using LanguageNames = engine::EnumNames<Language>;

namespace {

// Member names only: the enum parser also takes numbers, which no culture name means.
std::optional<Language> ParseLanguageName(std::string_view name) {
    // The cast matters: isalpha is undefined for negative values, which a plain char holding a
    // non-ASCII byte can have.
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return std::nullopt;
    auto language = LanguageNames::Parse(name, true);
    if (language == Language::undefined) return std::nullopt;
    return language;
}

// The subtags of a culture name: "zh-Hant-TW" gives zh, Hant, TW.
std::vector<std::string> Subtags(std::string_view cultureName) {
    return Strings::Split(Strings::Replace(cultureName, "_", "-"), "-", true);
}

}  // namespace

LocalizationManager* LocalizationManager::CreatePersistent() {
    auto* object = engine::GameObject::Create("LocalizationManager");
    engine::DontDestroyOnLoad(object);
    auto* manager = object->AddComponent<LocalizationManager>();
    manager->SetLocalizationDataList(LoadDataList(engine::Assets::Path("localization")));
    return manager;
}

// A language without a file is left out silently. With no files at all the list is returned empty,
// and every later load or English lookup then fails with a log entry.
std::vector<LocalizationData> LocalizationManager::LoadDataList(const std::filesystem::path& folder) {
    std::vector<LocalizationData> list;
    for (const auto& member : LanguageNames::Members()) {
        if (member.value == Language::undefined) continue;
        if (auto csv = engine::Files::ReadAll(folder / (std::string(member.name) + ".csv")))
            list.push_back({member.value, std::move(*csv)});
    }
    if (list.empty()) Log::Error("No text tables found in " + folder.string());
    return list;
}

// English is only the nominal language here: the table is still empty, so each lookup goes through
// the missing-key path.
LocalizationManager::LocalizationManager() : currentLanguage(Language::en) {}

void LocalizationManager::Awake() {
    SetInstance(this);
    // The first table is loaded once the profile exists; until then lookups fall back to English.
    playerDataLoaded_ = App::OnPlayerDataLoaded.Subscribe([this] {
        SetLanguage(App::m_PlayerProfile ? App::m_PlayerProfile->_GameLanguage : Language::undefined);
    });
}

void LocalizationManager::SetLocalizationDataList(std::vector<LocalizationData> list) {
    dataList_ = std::move(list);
    // The cached English table came from the old list, so it is dropped and parsed again on the
    // next miss. The current table stays until a language is loaded.
    englishFallback_.reset();
}

void LocalizationManager::SetLanguage(Language gameLanguage) {
    if (gameLanguage != Language::undefined)
        LoadLocalizedText(gameLanguage);
    else
        SetDefaultLanguage();
}

// Tries the whole name first, so "pt-BR" becomes "pt_BR" and matches that member directly.
// Otherwise the language subtag decides, with special cases where it is not enough: "zh-Hant-TW"
// has no member of its own, splits into zh, Hant, TW, and the Hant subtag selects zh_TW, while a
// bare "zh" gives zh_CN.
std::optional<Language> LocalizationManager::LanguageOfCulture(std::string_view cultureName) {
    if (auto whole = ParseLanguageName(Strings::Replace(cultureName, "-", "_"))) return whole;
    auto subtags = Subtags(cultureName);
    if (subtags.empty()) return std::nullopt;
    const std::string language = Strings::ToLower(subtags.front());
    auto hasSubtag = [&](std::initializer_list<std::string_view> names) {
        // Starts at 1 because subtag 0 is the language itself.
        for (std::size_t i = 1; i < subtags.size(); ++i)
            for (auto name : names)
                if (Strings::EqualsIgnoreCase(subtags[i], name)) return true;
        return false;
    };
    // The tables are per script for Chinese and per country for Portuguese; older systems
    // still name Indonesian "in", and Filipino is written with the Tagalog table.
    if (language == "zh") return hasSubtag({"Hant", "TW", "HK", "MO"}) ? Language::zh_TW : Language::zh_CN;
    if (language == "pt") return Language::pt_BR;
    if (language == "in") return Language::id;
    if (language == "fil") return Language::tl;
    return ParseLanguageName(language);
}

void LocalizationManager::SetDefaultLanguage() {
    const std::string culture = engine::services::ServiceDoors::device().cultureName();
    Log::Info("Device language: " + culture);
    auto language = LanguageOfCulture(culture);
    // Not written to the profile: the device chooses again at each start until the player does.
    LoadLocalizedText(language && DataFor(*language, false) ? *language : Language::en);
}

void LocalizationManager::ChangeLanguage(Language language) {
    LoadLocalizedText(language);
}

// The first entry of the language decides. A non-null result always has its CSV text, so callers
// dereference csvFile without checking. It points into dataList_ and is valid only until the list
// is replaced.
const LocalizationData* LocalizationManager::DataFor(Language language, bool logMissing) const {
    for (const auto& data : dataList_) {
        if (data.language != language) continue;
        if (!data.csvFile) {
            if (logMissing)
                Log::Error("CSV file is missing for language: " + LanguageNames::ToName(language));
            return nullptr;
        }
        return &data;
    }
    if (logMissing)
        Log::Error("Localization data not found for language: " + LanguageNames::ToName(language));
    return nullptr;
}

void LocalizationManager::LoadLocalizedText(Language language) {
    const LocalizationData* data = DataFor(language, true);
    if (!data) return;
    // Parsed into a local table first, so the old entries are replaced as a whole and none of them
    // linger. When a key occurs twice, the last line wins here.
    Table table;
    ParseCsv(*data->csvFile,
             [&](std::string key, std::string text) { table[std::move(key)] = std::move(text); });
    localizedText = std::move(table);
    currentLanguage = language;
    Log::Info("Data loaded, dictionary contains: " + std::to_string(localizedText.size()) + " entries");
    // Raised last, because listeners look their texts up at once and must find the new table and
    // language. Loading the current language again raises it too.
    OnLanguageChanged.Raise();
}

// A key with an empty text counts as found. Missing keys are not remembered, so each repeated
// lookup reports again.
std::optional<std::string> LocalizationManager::GetLocalizedValue(std::string_view key) {
    if (auto it = localizedText.find(std::string(key)); it != localizedText.end()) return it->second;
    const std::string message = "Missing localization key: " + std::string(key) +
                                " for language: " + LanguageNames::ToName(currentLanguage);
    engine::services::ServiceDoors::appServices().CrashLog(message);
    Log::Warning(message);
    return EnglishFallback(key);
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(std::string_view key,
                                                                  std::span<const std::string> args) {
    auto text = GetLocalizedValue(key);
    if (!text) return text;
    std::vector<std::string> problems;
    std::string formatted = Format(*text, args, &problems);
    // Formatting problems are only logged; the text is still returned with the faulty placeholders
    // visible.
    for (const auto& problem : problems) Log::Warning("Text of key " + std::string(key) + ": " + problem);
    return formatted;
}

// Without English data nothing is cached, so the next miss tries again. The cache is separate from
// the current table even when that is English.
std::optional<std::string> LocalizationManager::EnglishFallback(std::string_view key) {
    if (!englishFallback_) {
        const LocalizationData* english = DataFor(Language::en, true);
        if (!english) return std::nullopt;
        englishFallback_.emplace();
        ParseCsv(*english->csvFile, [&](std::string k, std::string text) {
            englishFallback_->try_emplace(std::move(k), std::move(text));
        });
    }
    if (auto it = englishFallback_->find(std::string(key)); it != englishFallback_->end()) return it->second;
    Log::Warning("Key '" + std::string(key) + "' not found in language: en");
    return std::nullopt;
}

std::string LocalizationManager::GetCurrentLanguageKey() const {
    return LanguageNames::ToName(currentLanguage);
}

bool LocalizationManager::SelectLanguage(std::string_view key) {
    auto language = LanguageNames::Parse(key);
    if (!language || *language == Language::undefined) {
        Log::Error("Invalid language key: " + std::string(key));
        return false;
    }
    ChangeLanguage(*language);
    // A language whose table did not load is not the player's choice: the profile would carry
    // it into every later start.
    if (currentLanguage != *language) return false;
    // Without a profile the language still changes and the call succeeds, but the choice is not
    // stored.
    if (App::m_PlayerProfile) App::m_PlayerProfile->_GameLanguage = *language;
    return true;
}

std::vector<std::string> LocalizationManager::GetLanguageKeys() const {
    std::vector<std::string> keys;
    for (const auto& data : dataList_)
        if (data.language != Language::undefined) keys.push_back(LanguageNames::ToName(data.language));
    return keys;
}

// Quotes only switch comma splitting off and on and are themselves dropped: greet,"Hi, {0}" gives
// the key greet and the text Hi, {0}. Without the quotes the text would end at Hi, as fields after
// the second are ignored. Lines are cut before quotes are looked at, so a quoted text cannot span
// lines. The first line is an entry like the others.
void LocalizationManager::ParseCsv(std::string_view csv,
                                   const std::function<void(std::string key, std::string text)>& entry) {
    int index = 0;
    std::size_t pos = 0;
    while (pos < csv.size()) {
        std::size_t end = csv.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = csv.size();
        const std::string_view line = csv.substr(pos, end - pos);
        // Steps over one character only; the second half of a "\r\n" then yields an empty line,
        // which is skipped and not counted in index.
        pos = end + 1;
        if (line.empty()) continue;

        std::vector<std::string> fields(1);
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                fields.emplace_back();
            else
                fields.back() += c;
        }
        // Drops an empty last field, so a line such as "greet," has one field and is skipped as
        // invalid.
        if (fields.back().empty()) fields.pop_back();

        if (fields.size() < 2) {
            Log::Warning("Skipping invalid line " + std::to_string(index) + ": " + std::string(line));
        } else {
            // The C++ literal stands for two backslashes and an n; that sequence in the table
            // becomes a line break.
            entry(std::string(Strings::Trim(fields[0])),
                  Strings::Replace(Strings::Trim(fields[1]), "\\\\n", "\n"));
        }
        ++index;
    }
}

// Works in one pass from left to right: "{0} of {1}" with 3 and 5 gives "3 of 5", and "{{0}}"
// gives "{0}". Inserted arguments are not scanned again, so braces inside them stay as they are.
std::string LocalizationManager::Format(std::string_view text, std::span<const std::string> args,
                                        std::vector<std::string>* problems) {
    auto report = [&](std::string problem) {
        if (problems) problems->push_back(std::move(problem));
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out += '}';
                i += 2;
            } else {
                report("stray '}' at " + std::to_string(i));
                out += c;
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        if (close == std::string_view::npos) {
            report("unclosed '{' at " + std::to_string(i));
            // Only the brace is copied; scanning goes on right behind it, so the rest of the text
            // is still processed.
            out += c;
            ++i;
            continue;
        }
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(inner.data(), inner.data() + inner.size(), index);
        // The number must fill the braces completely: "{1a}" stops at the a and is rejected, as
        // are "{}", "{-1}" and a number too large for the index type.
        if (inner.empty() || ec != std::errc() || end != inner.data() + inner.size()) {
            report("placeholder {" + std::string(inner) + "} is not an argument number");
            out.append(text.substr(i, close - i + 1));
        } else if (index >= args.size()) {
            report("placeholder {" + std::string(inner) + "} has no argument (" +
                   std::to_string(args.size()) + " given)");
            out.append(text.substr(i, close - i + 1));
        } else {
            out += args[index];
        }
        // Continues after the closing brace, which would otherwise be reported as a stray one.
        i = close + 1;
    }
    return out;
}

}  // namespace Nilo
