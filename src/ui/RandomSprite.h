#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/render/Sprite.h"

// Wears a picture drawn from its list each time it is shown.
class RandomSprite : public engine::Component {
public:
    std::vector<engine::SpriteRef> _Sprs;

protected:
    void OnEnable() override;
};
