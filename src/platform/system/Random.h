#pragma once

#include "platform/system/RandomGenerator.h"
#include "platform/system/StaticResets.h"

namespace engine {

// The one global generator, for gameplay draws that a saved game replays. Main thread only.
// Names, ids and anything else that must not disturb the replay use their own RandomGenerator.
class Random {
public:
    using State = RandomGenerator::State;

    static void InitState(int seed);
    // Seed 0, as at start.
    static void ResetState() { InitState(0); }
    TAMBREL_STATICS_RESET(ResetState);
    static State state();
    static void SetState(State state);
    static int Range(int min, int max);        // max excluded
    static float Range(float min, float max);  // both ends included
    static float value();                      // [0, 1]

private:
    static RandomGenerator& Global();
};

}  // namespace engine
