#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/GachaponGameObj.h"

namespace engine {
class Image;
}  // namespace engine

namespace Nilo {

// A capsule of the machine: the prize game it stands for, its shell pictures (one shared tint)
// and the game's icon.
class GachaponBall : public engine::Component {
public:
    static constexpr const char* HsvShift = "_HsvShift";

    GachaponGameObj Game;
    std::vector<engine::Ref<engine::Image>> _Renderer;
    engine::Ref<engine::Image> _Icon;

    // The shells' shared material turned round the colour wheel by `degrees`.
    void Tint(float degrees);
};

}  // namespace Nilo
