#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/system/Json.h"

namespace Games::Sling {

// The pieces the frog-sling levels are made of (flowers, hazards, scenery), each built under a
// segment from its entry in the level content. An entry names its kind and its values.
class SlingPieces {
public:
    static constexpr int kObstacleLayer = 8;

    // The piece of `piece["kind"]` under `parent`; null (logged by the caller) for an unknown kind.
    static engine::GameObject* Build(engine::GameObject* parent, const engine::JsonValue& piece);
    static bool Knows(std::string_view kind);

    static engine::GameObject* Flower(engine::GameObject* parent, engine::Vec2 at, bool timer,
                                      std::string name = "Flower");
    // The scene's hidden templates the pieces copy from (bullets, puffs); set by the scene.
    static inline engine::Ref<engine::GameObject> bulletTemplate;

    static engine::GameObject* Sprite(engine::GameObject* parent, std::string name, std::string_view picture,
                                      engine::Vec2 at, float scale = 1, int order = 0);
};

}  // namespace Games::Sling
