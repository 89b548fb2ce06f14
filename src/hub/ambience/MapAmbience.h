#pragma once

namespace engine {
class GameObject;
}

namespace Nilo {

// Dresses the hub map with its day and night and its ambient life: the day-night cycle, the
// world's light, the phase's tint, sun, moon and stars, the weathers, a beehive with its flowers,
// butterflies, clouds and a kite.
class MapAmbience {
public:
    // `places` is the map's world canvas, `camera` the map's camera object (the weathers follow
    // the view).
    static void Dress(engine::GameObject* map, engine::GameObject* places, engine::GameObject* camera);
};

}  // namespace Nilo
