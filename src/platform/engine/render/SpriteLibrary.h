#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/EngineModule.h"
#include "platform/engine/render/Sprite.h"

namespace engine {

// Pictures by name, each read once: "<assets>/<name>.png" when there is one, else the vector picture
// "<assets>/<name>.svg" (a name may carry either ending). A picture may have a settings file beside
// it, "<name>.json": {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]}, borders
// in the picture's own pixels. A missing or unreadable picture becomes a placeholder sprite of that
// name and is logged once.
class SpriteLibrary final : public EngineModule {
public:
    SpriteRef Get(std::string_view name);
    // Makes a sprite made in code findable by its name.
    void Add(SpriteRef sprite);

private:
    SpriteRef Read(const std::string& name);

    std::unordered_map<std::string, SpriteRef> sprites_;
};

}  // namespace engine
