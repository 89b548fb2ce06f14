/*
 * Forwards the static calls to a single shared generator, so each draw from anywhere moves the
 * same sequence on.
 */
#include "platform/system/Random.h"

namespace engine {

// Created at the first call, with the generator's default seed of 0.
RandomGenerator& Random::Global() {
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(int seed) {
    Global().InitState(seed);
}
Random::State Random::state() {
    return Global().state();
}
void Random::SetState(State state) {
    Global().SetState(state);
}
int Random::Range(int min, int max) {
    return Global().Range(min, max);
}
float Random::Range(float min, float max) {
    return Global().Range(min, max);
}
float Random::value() {
    return Global().value();
}

}  // namespace engine
