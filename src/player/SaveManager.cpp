/*
 * Gathers the game modes' sections into one JSON object, keyed by each mode's SaveId, and hands
 * the sections back on reload. Both directions start from the text in
 * PlayerLevels::_PlayerLevelsData; Save returns the new text and does not store it there itself.
 * Modes are held through weak handles, and each one runs inside its own try, so a mode that throws
 * does not stop the others.
 */
#include "player/SaveManager.h"

#include <algorithm>
#include <exception>

#include "platform/system/Json.h"
#include "platform/system/Log.h"
#include "platform/system/Strings.h"
#include "player/PlayerLevels.h"

namespace Vesko {
namespace {

using engine::Log;

}  // namespace

// Only a weak reference is kept, so registering does not extend the handle's life; once it is gone
// the entry is passed over.
void SaveManager::Register(ISaveable& saveable) {
    saveables_.push_back(saveable.life_);
}

void SaveManager::Deregister(ISaveable& saveable) {
    auto it = std::find_if(saveables_.begin(), saveables_.end(), [&](const std::weak_ptr<ISaveable*>& entry) {
        auto handle = entry.lock();
        // An expired entry locks to null and never matches. The handle holds the mode's address,
        // which is what identifies it.
        return handle && *handle == &saveable;
    });
    if (it != saveables_.end()) saveables_.erase(it);
}

// Returns a separate list, so a mode that registers or deregisters while being called does not
// disturb the caller's loop. The pointers own nothing.
std::vector<ISaveable*> SaveManager::Saveables() const {
    std::vector<ISaveable*> live;
    for (const auto& entry : saveables_)
        if (auto handle = entry.lock()) live.push_back(*handle);
    return live;
}

JSONNode SaveManager::LoadSave(std::string_view text) {
    // Blank text means nothing saved yet and gives null without a log line; unreadable text gives
    // null too, but is logged.
    if (engine::Strings::Trim(text).empty()) return nullptr;
    auto parsed = engine::Json::Parse(text);
    if (!parsed.ok()) {
        Log::Error("the level-save text is unreadable: " + parsed.error);
        return nullptr;
    }
    return std::move(parsed.value);
}

std::string SaveManager::Save() {
    // Starting from the stored object keeps the sections of modes that are not registered now.
    JSONNode root = LoadSave(Nilo::PlayerLevels::_PlayerLevelsData);
    if (!root.is_object()) {
        // A null root is either blank text or a parse failure that LoadSave has already logged, so
        // only other non-objects are reported here.
        if (!root.is_null()) Log::Error("the level-save text is not a JSON object; starting a new one");
        root = JSONNode::object();
    }

    for (ISaveable* mode : Saveables()) {
        std::string key;
        try {
            key = mode->SaveId();
        } catch (...) {
            Log::Error("a game mode's section key failed: " +
                       engine::DescribeException(std::current_exception()) + "; it is not saved");
            continue;
        }
        JSONNode section;
        try {
            section = mode->Save();
        } catch (...) {
            Log::Error("saving section '" + key + "' failed: " +
                       engine::DescribeException(std::current_exception()) + "; its stored section is kept");
            continue;
        }
        // A null section never replaces a stored one. With no stored section under the key, the
        // null itself is written. For a stored {"level":3}, a null from the mode leaves it in
        // place with a warning.
        if (section.is_null()) {
            auto stored = root.find(key);
            if (stored != root.end()) {
                if (!stored->is_null())
                    Log::Warning("section '" + key + "' has nothing to save; its stored section is kept");
                continue;
            }
        }
        root[key] = std::move(section);
    }
    return engine::Json::Dump(root);
}

void SaveManager::Reload() {
    JSONNode root = LoadSave(Nilo::PlayerLevels::_PlayerLevelsData);
    if (!root.is_object()) root = JSONNode::object();
    for (ISaveable* mode : Saveables()) {
        try {
            const std::string key = mode->SaveId();
            auto section = root.find(key);
            // A mode with no stored section is still called, with null, so it can tell that
            // nothing was saved for it. Otherwise it receives a copy, not the node inside root.
            mode->Reload(section == root.end() ? JSONNode() : *section);
        } catch (...) {
            Log::Error("a game mode failed to reload its section: " +
                       engine::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace Vesko
