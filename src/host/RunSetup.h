#pragma once

#include <string>

namespace host {

struct StorageOptions {
    std::string dataDir;   // a folder path; default empty: the default data folder
    std::string cloudDir;  // a folder path; default empty: the default local cloud folder
    bool offline = false;  // default off; on: the game plays as if the network were down (--offline)
};

// Fixes this run's data folders, opens the preference store in them and points the local service
// doors at them. Empty on success, else what to tell the player: a data or cloud folder that
// cannot be made or written.
std::string ConfigureRun(const StorageOptions& options);

// Loads the game's first scene with every scene registered, at this target frame rate: what the
// program does in a window and headless alike, once ConfigureRun has fixed the folders. With
// `devTools` the developer and test tools are made too.
void StartGame(int fps, bool devTools = false);

// After the game has quit: writes what is still only in memory (the preferences).
void FinishRun();

// A house ad takes the screen from the game as a real one does: the game hears it as losing focus
// and pausing, then coming back.
void ConnectAdNotices();

}  // namespace host
