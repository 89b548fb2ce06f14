/*
 * Holds int, float and string preferences in one map behind one mutex. Both are open to derived
 * classes, which must lock before touching the map and must not call the public accessors while
 * holding the lock, since the mutex is not recursive.
 */
#pragma once

#include <map>
#include <mutex>
#include <variant>

#include "platform/system/PreferenceStore.h"

namespace engine {

// Keeps preferences in memory only; Save() has nothing to do. Thread-safe.
class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override { return true; }

protected:
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    // The transparent comparator allows lookups by string_view.
    Values values_;

private:
    template <typename T>
    T Get(std::string_view key, T fallback) const;
};

}  // namespace engine
