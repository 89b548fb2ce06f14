#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "teashop/ContainerType.h"

namespace Games::Cooking {

// Moves its rect with the level of a container: a bigger box keeps its pieces elsewhere.
class SpawnPositions : public engine::Component {
public:
    Nilo::ContainerType _Type = Nilo::ContainerType::Cups;
    std::vector<engine::Vec2> _SpawnPositions;

    void UpdatePosition(Nilo::ContainerType type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Place();
    engine::Subscription upgraded_;
};

}  // namespace Games::Cooking
