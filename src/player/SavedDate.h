#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/Culture.h"
#include "platform/system/DateTime.h"
#include "platform/system/StaticResets.h"

namespace Nilo {

// Local dates inside the saved records. They travel to the cloud and to other devices, so they
// are written in the round-trip form with the UTC offset (2026-12-27T23:50:00.0000000+01:00),
// which reads back as the same instant everywhere. Older versions wrote some of them in the
// device's regional form, where a day-first date read month-first is another valid day; those
// are still read, in the culture the device wrote them in.
class SavedDate {
public:
    // An unspecified date counts as local.
    static std::string Write(engine::DateTime local);
    // The round-trip form first, then the regional form, then the invariant forms. The result is
    // local time; nothing when no form fits.
    static std::optional<engine::DateTime> Read(std::string_view text);

    // The device's culture, for the older regional texts; set at start-up once it is known.
    static void SetRegionalCulture(const engine::Culture& culture);
    static const engine::Culture& RegionalCulture();
    static void ResetRegionalCulture();  // the invariant culture
    TAMBREL_STATICS_RESET(ResetRegionalCulture);
};

}  // namespace Nilo
