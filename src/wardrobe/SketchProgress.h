/*
 * Records one page's index and sketch state, compared field by field; the state's numbers go into
 * saves, so renumbering an entry would change what older saves mean.
 */
#pragma once

#include <cstdint>

#include "app/Enums.h"

namespace Nilo::Collections {

// Saved as its number.
enum class SketchState : std::int32_t { NotStarted = 0, Sketched = 1, Rendered = 2 };
TAMBREL_ENUM_NAMES(SketchState, NILO_ENUM_NAME(SketchState, NotStarted),
                   NILO_ENUM_NAME(SketchState, Sketched), NILO_ENUM_NAME(SketchState, Rendered))

// One storybook page.
struct SketchProgress {
    int SketchIndex = 0;
    SketchState State = SketchState::NotStarted;

    bool operator==(const SketchProgress&) const = default;
};

}  // namespace Nilo::Collections
