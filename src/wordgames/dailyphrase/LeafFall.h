#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// The falling visual of one petal of the daily phrase's flower: shown when a wrong letter costs
// the petal, it turns away and fades.
class LeafFall : public engine::Component {
public:
    float _RotZ = -70;  // final rotation about z, degrees
    float _Dur = 1.2f;  // rotation time, seconds

    void Fall();
    void Reset();

protected:
    // The petal's falling animation starts as it is shown.
    void OnEnable() override { Fall(); }
};

}  // namespace Nilo
