#pragma once

#include <string>

namespace Nilo {

// The level-save text: one JSON object with a section per game mode, assembled by
// Vesko::SaveManager and stored as the record "PlayerLevel". Never absent; empty until loaded.
class PlayerLevels {
public:
    static inline std::string _PlayerLevelsData;
};

}  // namespace Nilo
