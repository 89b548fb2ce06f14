#pragma once

#include "platform/engine/GameObject.h"

namespace Nilo {

// The hub's map as the hub scene shows it: the camera that drags and zooms over it, the map
// picture, and on a world canvas over the picture the buildings with their tags, badges and locks,
// Nilo's marker and the reward balloons; Nilo's speech bubble on the screen over it. The places
// and balloons come from "map/map_layout.json".
class HubMap {
public:
    // The map's root (the object the hub shows and hides), carrying its controller.
    static engine::GameObject* Build();
};

}  // namespace Nilo
