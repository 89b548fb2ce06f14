#pragma once

#include "platform/engine/Component.h"

namespace Nilo {

// Sets its canvas scaler's width/height match from the aspect-ratio manager each time it is
// enabled; unlike UIScaler it does not follow the hub's state changes.
class BasicUIScaler : public engine::Component {
public:
    bool useDefaultSettings = false;

protected:
    void OnEnable() override;
};

}  // namespace Nilo
