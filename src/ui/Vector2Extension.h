/*
 * Forwards to the engine's math routine and keeps no state.
 */
#pragma once

#include "platform/engine/Math.h"

struct Vector2Extension {
    // Turned counter-clockwise by `degrees`.
    static engine::Vec2 Rotate(engine::Vec2 v, float degrees) { return engine::math::Rotate(v, degrees); }
};
