/*
 * Holds a fixed table of number and date conventions and finds the entry for a culture name, going
 * from the strictest match to the loosest. The references handed out point into a static table, so
 * callers can keep them without copying.
 */
#include "platform/system/Culture.h"

#include <array>

#include "platform/system/Log.h"
#include "platform/system/Strings.h"

namespace engine {
namespace {

const std::string kNoBreakSpace = "\u00A0";
const std::string kNarrowNoBreakSpace = "\u202F";

const std::array<Culture, 12>& Table() {
    // The first entry is the invariant culture.
    static const std::array<Culture, 12> table{{
        {"", ",", ".", 1, "MM/dd/yyyy HH:mm:ss", "AM", "PM"},
        {"en-US", ",", ".", 1, "M/d/yyyy h:mm:ss tt", "AM", "PM"},
        {"en-GB", ",", ".", 1, "dd/MM/yyyy HH:mm:ss", "am", "pm"},
        {"fr-FR", kNarrowNoBreakSpace, ",", 1, "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
        {"de-DE", ".", ",", 1, "dd.MM.yyyy HH:mm:ss", "AM", "PM"},
        {"es-ES", ".", ",", 2, "dd/MM/yyyy H:mm:ss", "a. m.", "p. m."},
        {"it-IT", ".", ",", 1, "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
        {"pt-BR", ".", ",", 1, "dd/MM/yyyy HH:mm:ss", "AM", "PM"},
        {"nl-NL", ".", ",", 1, "d-M-yyyy HH:mm:ss", "a.m.", "p.m."},
        {"ru-RU", kNoBreakSpace, ",", 1, "dd.MM.yyyy H:mm:ss", "AM", "PM"},
        {"pl-PL", kNoBreakSpace, ",", 2, "dd.MM.yyyy HH:mm:ss", "AM", "PM"},
        {"ja-JP", ",", ".", 1, "yyyy/MM/dd H:mm:ss", "午前", "午後"},
    }};
    return table;
}

// Without a separator the whole name is the language: "de" and "de_AT" both give "de".
std::string_view Language(std::string_view name) {
    return name.substr(0, name.find_first_of("-_"));
}

}  // namespace

const Culture& Culture::Invariant() {
    return Table().front();
}

const Culture& Culture::Get(std::string_view name) {
    const auto& table = Table();
    for (const auto& culture : table)
        if (culture.name == name) return culture;
    // A separate pass, so an exact match further down the table still wins over one that differs
    // in case.
    for (const auto& culture : table)
        if (Strings::EqualsIgnoreCase(culture.name, name)) return culture;
    if (!name.empty()) {
        // The first entry of a language wins, so table order matters: "en-AU" gets "en-US", not
        // "en-GB".
        for (const auto& culture : table)
            if (!culture.name.empty() && Strings::EqualsIgnoreCase(Language(culture.name), Language(name)))
                return culture;
        Log::Warning("culture '" + std::string(name) + "' is not known; using the invariant culture");
    }
    return Invariant();
}

}  // namespace engine
