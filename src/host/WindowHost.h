#pragma once

namespace host {

struct RunOptions {
    double seconds = 0;     // seconds of run time before quitting; default 0: until the player quits
    int fps = 60;           // target frames per second, 1 to 1000; default 60, the game's pace
    bool devTools = false;  // default off: the developer and test tools (--dev-tools)
};

// The game in an SDL2 window, on the real clock, with the mouse as touch.
class WindowHost {
public:
    // False when no window can be opened (no display): the caller says so and offers --headless.
    // True leaves SDL's video started for Run.
    static bool DisplayAvailable();
    // Runs the game until it quits; returns the process exit code.
    static int Run(const RunOptions& options);
};

}  // namespace host
