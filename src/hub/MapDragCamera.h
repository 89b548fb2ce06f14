#pragma once

#include "app/SingletonComponent.h"

namespace Nilo {

// The hub map's drag-and-zoom camera. Screens opened over the visible map switch it off while
// they show, and on again when they close.
class MapDragCamera : public SingletonComponent<MapDragCamera> {};

}  // namespace Nilo
