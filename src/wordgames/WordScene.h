#pragma once

#include "platform/engine/Scene.h"

namespace Nilo {

// The word scene ("Word"), loaded over the hub: the top bar, the room for the chosen word game,
// the extra-words popup and the word list.
class WordScene {
public:
    static void Build(engine::Scene scene);
};

}  // namespace Nilo
