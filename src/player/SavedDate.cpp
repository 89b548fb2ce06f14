/*
 * Turns the dates of the saved records into text and back. Reading tries three parsers in turn and
 * passes the first match through AsLocal, so the caller gets local time whichever form fitted. The
 * regional parser depends on one culture shared by the whole process, so that has to be set before
 * older texts are read.
 */
#include "player/SavedDate.h"

namespace Nilo {
namespace {

// Holds a pointer, not a copy: a culture handed to SetRegionalCulture must outlive its use here.
const engine::Culture*& Regional() {
    static const engine::Culture* culture = &engine::Culture::Invariant();
    return culture;
}

engine::DateTime AsLocal(engine::DateTime date) {
    switch (date.Kind()) {
        case engine::DateTimeKind::Utc:
            return date.ToLocal();
        case engine::DateTimeKind::Unspecified:
            // Only labels the date as local, where a UTC date is converted.
            return date.WithKind(engine::DateTimeKind::Local);
        case engine::DateTimeKind::Local:
            break;
    }
    return date;
}

}  // namespace

std::string SavedDate::Write(engine::DateTime local) {
    if (local.Kind() == engine::DateTimeKind::Unspecified)
        local = local.WithKind(engine::DateTimeKind::Local);
    return local.ToIsoString();
}

std::optional<engine::DateTime> SavedDate::Read(std::string_view text) {
    auto date = engine::DateTime::ParseIso(text);
    if (!date) date = engine::DateTime::ParseShort(text, RegionalCulture());
    if (!date) date = engine::DateTime::ParseInvariant(text);
    if (!date) return std::nullopt;
    return AsLocal(*date);
}

void SavedDate::SetRegionalCulture(const engine::Culture& culture) {
    Regional() = &culture;
}

const engine::Culture& SavedDate::RegionalCulture() {
    return *Regional();
}

void SavedDate::ResetRegionalCulture() {
    Regional() = &engine::Culture::Invariant();
}

}  // namespace Nilo
