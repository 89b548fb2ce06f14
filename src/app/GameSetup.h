#pragma once

#include <string>

namespace Nilo {

// What the program needs of the game: its scenes, and the one it starts with.
class GameSetup {
public:
    static void RegisterScenes();
    static std::string FirstScene();
};

}  // namespace Nilo
