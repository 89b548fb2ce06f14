#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/system/PreferenceStore.h"
#include "platform/system/StaticResets.h"

namespace engine {

// The game-wide preference store. Until the host installs the file store, calls go to an
// in-memory one, so nothing crashes during start-up (it just is not kept).
class PlayerPrefs {
public:
    // A null store is logged and replaced by a fresh in-memory one.
    static void SetStore(std::shared_ptr<PreferenceStore> store);
    // An empty in-memory store, as at start.
    static void ResetStore();
    TAMBREL_STATICS_RESET(ResetStore);
    static std::shared_ptr<PreferenceStore> Store();

    static int GetInt(std::string_view key, int fallback = 0) { return Store()->GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.0f) {
        return Store()->GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store()->GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Store()->SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store()->SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store()->SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store()->HasKey(key); }
    static void DeleteKey(std::string_view key) { Store()->DeleteKey(key); }
    static void DeleteAll() { Store()->DeleteAll(); }
    static bool Save() { return Store()->Save(); }
};

}  // namespace engine
