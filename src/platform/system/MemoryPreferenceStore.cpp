/*
 * Keeps typed preferences in a map, with one mutex taken for each access. The getters share Get,
 * which picks the stored type by the type of the fallback, and the setters overwrite both value
 * and type.
 */
#include "platform/system/MemoryPreferenceStore.h"

#include <cmath>

#include "platform/system/Log.h"

namespace engine {

template <typename T>
T MemoryPreferenceStore::Get(std::string_view key, T fallback) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types must match exactly: a key set with SetInt gives GetFloat its default, even though the
    // number would convert.
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    Log::Warning("preference '" + std::string(key) + "' holds another type; using the default");
    return fallback;
}

int MemoryPreferenceStore::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}
float MemoryPreferenceStore::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}
std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    // The fallback is made a std::string first so that T becomes the type the variant stores, not
    // string_view.
    return Get(key, std::string(fallback));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    // Checked before the map is touched, so a refused number leaves the earlier value in place.
    if (!std::isfinite(value)) {
        Log::Warning("preference '" + std::string(key) + "' cannot hold a non-finite number; not stored");
        return;
    }
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), value);
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(std::string(key), std::string(value));
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    // Finding first lets the key be looked up without building a std::string for it.
    if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

void MemoryPreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

}  // namespace engine
