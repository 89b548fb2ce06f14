/*
 * Gathers the computer's name, system, language and id in the constructor, so the getters return
 * stored text and touch no files. Each source has a fallback, and the id is the one value written
 * back, so that the next run with the same data folder finds it.
 */
#include "platform/services/LocalDeviceInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/services/RandomId.h"
#include "platform/services/StoredFile.h"
#include "platform/system/Log.h"

namespace engine::services {
namespace {

std::string Trimmed(std::string text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() points just past the last non-space; text that was all spaces is already empty here.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

bool IsHexId(const std::string& id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// The locale that names the user's language: LC_ALL wins, then LC_MESSAGES, then LANG.
std::string UserLocale() {
    // A variable set to empty text counts as unset, so the next one is tried.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace

std::string LocalDeviceInfo::CultureFromLocale(const std::string& locale) {
    // Cuts the encoding or modifier, whichever comes first: "de_DE@euro" becomes "de_DE", then
    // "de-DE".
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return "en-US";
    std::replace(name.begin(), name.end(), '_', '-');
    return name;
}

LocalDeviceInfo::LocalDeviceInfo(const std::filesystem::path& dataDir) {
    model_ = Trimmed(Files::ReadAll("/sys/devices/virtual/dmi/id/product_name").value_or(""));
    if (model_.empty()) model_ = "PC";

    utsname system{};
    operatingSystem_ = ::uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "Linux";
    culture_ = CultureFromLocale(UserLocale());

    const auto idFile = dataDir / "device-id";
    uniqueId_ = Trimmed(Files::ReadAll(idFile).value_or(""));
    // A first run reads empty text, which fails the test without a warning.
    if (!IsHexId(uniqueId_)) {
        if (!uniqueId_.empty())
            Log::Warning("The stored device id is unreadable; this device gets a new one");
        uniqueId_ = RandomId::Hex(32);
        Files::WriteAtomic(idFile, uniqueId_ + "\n");
    }
}

}  // namespace engine::services
