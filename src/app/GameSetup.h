#pragma once

#include <string>

namespace Nilo {

// What the program needs of the game: its scenes, and the one it starts with.
class GameSetup {
public:
    static void RegisterScenes();
    static std::string FirstScene();
    // The frame rate the player chose for this run; the title screen keeps it instead of its own.
    static void ChooseFrameRate(int fps);
};

}  // namespace Nilo
