#pragma once

namespace testing_support {

// Puts every registered static back to its start (see engine::StaticResets): the game's
// singletons, caches, events and settings and the system's folders, preference store, clock,
// crash log, random state and service doors. Runs before and after every test.
void ResetGameStatics();

}  // namespace testing_support
