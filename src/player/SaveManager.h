#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/SingletonComponent.h"
#include "player/ISaveable.h"
#include "wordgames/JSONNode.h"

namespace Vesko {

// The registry of the game modes that own a section of the level-save text
// (Nilo::PlayerLevels::_PlayerLevelsData). It does not own the modes: a mode registers while it
// lives and deregisters when it goes.
class SaveManager : public Nilo::SingletonComponent<SaveManager> {
public:
    // No duplicate test: a mode registered twice is asked twice (same key, same text).
    void Register(ISaveable& saveable);
    // Removes the first registration of saveable; nothing when it is not registered.
    void Deregister(ISaveable& saveable);
    // The live registered modes in registration order, for the length of one call.
    std::vector<ISaveable*> Saveables() const;

    // The level-save text as a JSON tree; null when the text is empty or unreadable (logged).
    static JSONNode LoadSave(std::string_view text);

    // The new level-save text: the current one with the section of every registered mode
    // written in registration order. Sections of modes not registered now stay as they were, in
    // their place. A mode that throws or has nothing to save keeps its stored section (logged),
    // so one broken mode never costs the others' progress nor its own. Stores nothing itself.
    std::string Save();

    // Hands every registered mode its section of the current level-save text, after that text
    // was replaced. A mode that throws is logged and the others still reload.
    void Reload();

private:
    std::vector<std::weak_ptr<ISaveable*>> saveables_;
};

}  // namespace Vesko
