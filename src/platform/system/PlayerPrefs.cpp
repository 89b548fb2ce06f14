/*
 * Holds the one store that the static preference calls are forwarded to, and lets it be swapped
 * under a mutex.
 */
#include "platform/system/PlayerPrefs.h"

#include <mutex>

#include "platform/system/Log.h"
#include "platform/system/MemoryPreferenceStore.h"

namespace engine {
namespace {

struct PrefsState {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

}  // namespace

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    if (!store) {
        Log::Warning("PlayerPrefs::SetStore was given no store; using an in-memory one");
        store = std::make_shared<MemoryPreferenceStore>();
    }
    std::lock_guard lock(State().mutex);
    State().store = std::move(store);
}

void PlayerPrefs::ResetStore() {
    SetStore(std::make_shared<MemoryPreferenceStore>());
}

// Handing out a shared pointer keeps the store alive for the caller even if SetStore replaces it
// meanwhile; the lock covers only the copy.
std::shared_ptr<PreferenceStore> PlayerPrefs::Store() {
    std::lock_guard lock(State().mutex);
    return State().store;
}

}  // namespace engine
