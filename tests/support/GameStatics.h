#pragma once

namespace testing_support {

// Puts every static the game keeps (singleton caches, the routine runner, the dispatcher and its
// queues, the run-time configuration, the id source, the regional date culture and the counters'
// after-increment rule) back to its start. Runs before and after every test.
void ResetGameStatics();

}  // namespace testing_support
