/*
 * Keeps typed preferences in a JSON file with separate sections for ints, floats and strings. The
 * constructor reads the file once, checks each entry and puts the result in the store's map; Save
 * sorts the map back into sections by the type each value holds. The map is shared with callers on
 * other threads, so it is touched under the mutex, while parsing and disk work happen outside it.
 */
#include "platform/system/FilePreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/system/Clock.h"
#include "platform/system/Files.h"
#include "platform/system/Json.h"
#include "platform/system/Log.h"

namespace engine {
namespace {

// The file keeps one section per type, so a value reads back as the type it was set with.
constexpr const char* kInts = "ints";
constexpr const char* kFloats = "floats";
constexpr const char* kStrings = "strings";

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::filesystem::path folder) : path_(std::move(folder) / FileName) {
    Load();
}

void FilePreferenceStore::Load() {
    auto text = Files::ReadAll(path_);
    if (!text) return;  // first run
    auto parsed = Json::Parse(*text);
    if (!parsed.ok()) return KeepAside(parsed.error);
    if (!parsed.value.is_object()) return KeepAside("not a JSON object");

    // Filled without the lock and moved in at the end, so a reader never sees a half-loaded map.
    Values loaded;
    auto section = [&](const char* name, auto read) {
        auto it = parsed.value.find(name);
        if (it == parsed.value.end()) return;
        if (!it->is_object()) {
            Log::Warning(path_.string() + ": section '" + name + "' is not an object; skipped");
            return;
        }
        // The sections share one map and are read in the order ints, floats, strings, so a key
        // found in two of them keeps the later value.
        for (const auto& [key, value] : it->items()) {
            if (auto v = read(value))
                loaded.insert_or_assign(key, *v);
            else
                Log::Warning(path_.string() + ": preference '" + key + "' has a bad value; skipped");
        }
    };
    // The range is checked before get<int>, which would narrow without complaint: 3000000000 is
    // skipped with a warning.
    section(kInts, [](const JsonValue& v) -> std::optional<Value> {
        if (v.is_number_integer() && v >= INT32_MIN && v <= INT32_MAX) return Value(v.get<int>());
        return std::nullopt;
    });
    // Whole numbers are accepted here too. The finite test looks at the narrowed float, since 1e39
    // fits a double but not a float.
    section(kFloats, [](const JsonValue& v) -> std::optional<Value> {
        if (v.is_number() && std::isfinite(v.get<float>())) return Value(v.get<float>());
        return std::nullopt;
    });
    section(kStrings, [](const JsonValue& v) -> std::optional<Value> {
        if (v.is_string()) return Value(v.get<std::string>());
        return std::nullopt;
    });
    std::lock_guard lock(mutex_);
    values_ = std::move(loaded);
}

void FilePreferenceStore::KeepAside(const std::string& why) {
    if (auto aside = Files::KeepAside(path_, "corrupt"))
        Log::Error("preferences file " + path_.string() + " is unreadable (" + why + "); kept as " +
                   aside->string() + ", starting empty");
    else
        Log::Error("preferences file " + path_.string() + " is unreadable (" + why +
                   ") and could not be moved aside; starting empty");
}

bool FilePreferenceStore::Save() {
    JsonValue ints = JsonValue::object(), floats = JsonValue::object(), strings = JsonValue::object();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [key, value] : values_) {
            if (auto* i = std::get_if<int>(&value))
                ints[key] = *i;
            else if (auto* f = std::get_if<float>(&value))
                floats[key] = *f;
            else
                strings[key] = std::get<std::string>(value);
        }
    }
    JsonValue file = {{kInts, std::move(ints)}, {kFloats, std::move(floats)}, {kStrings, std::move(strings)}};
    return Files::WriteAtomic(path_, Json::Dump(file));
}

}  // namespace engine
