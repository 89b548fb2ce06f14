/*
 * A page's record is a plain value of index and state, compared field by field, and a new one
 * starts as not yet drawn.
 */
#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo::Collections {

// Saved as its number.
#define NILO_SKETCH_STATE(M_) \
    M_(NotStarted, 0)         \
    M_(Sketched, 1)           \
    M_(Rendered, 2)
TAMBREL_SAVED_ENUM(SketchState, std::int32_t, NILO_SKETCH_STATE)

// One storybook page.
struct SketchProgress {
    int SketchIndex = 0;
    SketchState State = SketchState::NotStarted;

    bool operator==(const SketchProgress&) const = default;
};

}  // namespace Nilo::Collections
