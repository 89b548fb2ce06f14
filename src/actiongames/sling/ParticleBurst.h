#pragma once

#include "platform/engine/Component.h"

namespace Nilo::BonusGame::Sling {

// A one-off puff: its particle system throws `count` particles when shown, and the object goes
// once they have faded.
class ParticleBurst : public engine::Component {
public:
    int count = 12;

protected:
    void OnEnable() override;
};

}  // namespace Nilo::BonusGame::Sling
